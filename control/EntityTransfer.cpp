// Drawing-data transfer: whole entities, their attributes and the host's active
// attributes between the host and currentEntity, and the entity list routines.
#include "control/EntityTransfer.h"

#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "control/CatalogueParams.h"
#include "control/CurrentEntity.h"
#include "control/EntityList.h"
#include "control/RuntimeError.h"
#include "control/families/WrapperKit.h"

namespace pelmora {

using namespace wrappers;

namespace {

// The 58 arguments of the data events, 0 and empty to begin with.
struct DataArgs {
// Fields and raised arguments come from the same list, so their order matches the event's
// parameters. The braces zero them, which decides the outcome when a handler leaves an argument
// alone.
#define PELMORA_DATA_VAR(type, name) FieldType_##type name{};
    PELMORA_DATA_ARGUMENTS(PELMORA_DATA_VAR)
#undef PELMORA_DATA_VAR
};

// Each item brings its own comma. A braced list allows the last one, and SendNewEntity relies on
// it to put position straight after the list.
#define PELMORA_DATA_ARG(type, name) a.name,

// dbl01 to dbl05 always carry the five text doubles.
constexpr std::pair<double DataArgs::*, double MPZ_Class::*> kStyleDoubles[] = {
    {&DataArgs::dbl01, &MPZ_Class::ts_takasa},  {&DataArgs::dbl02, &MPZ_Class::ts_haba},
    {&DataArgs::dbl03, &MPZ_Class::ts_kankaku}, {&DataArgs::dbl04, &MPZ_Class::ts_katamuki},
    {&DataArgs::dbl05, &MPZ_Class::ts_pitch},
};

// For the text kinds int01 to int21 carry the text integers...
constexpr std::pair<int16_t DataArgs::*, int16_t MPZ_Class::*> kStyleIntegers[] = {
    {&DataArgs::int01, &MPZ_Class::ts_fonttype},  {&DataArgs::int02, &MPZ_Class::ts_rectflag},
    {&DataArgs::int03, &MPZ_Class::ts_pitchflag}, {&DataArgs::int04, &MPZ_Class::ts_pointflag},
    {&DataArgs::int05, &MPZ_Class::ts_scaleflag}, {&DataArgs::int06, &MPZ_Class::ts_tateflag},
    {&DataArgs::int07, &MPZ_Class::ts_charset},   {&DataArgs::int08, &MPZ_Class::ts_family},
    {&DataArgs::int09, &MPZ_Class::ts_italic},    {&DataArgs::int10, &MPZ_Class::ts_bold},
    {&DataArgs::int11, &MPZ_Class::ts_underline}, {&DataArgs::int12, &MPZ_Class::ts_strikeout},
    {&DataArgs::int13, &MPZ_Class::ts_unit},      {&DataArgs::int14, &MPZ_Class::ts_unitdisp},
    {&DataArgs::int15, &MPZ_Class::ts_item},      {&DataArgs::int16, &MPZ_Class::ts_hi5},
    {&DataArgs::int17, &MPZ_Class::ts_textflag},  {&DataArgs::int18, &MPZ_Class::ts_dgsymbol},
    {&DataArgs::int19, &MPZ_Class::ts_decsymbol}, {&DataArgs::int20, &MPZ_Class::ts_nodg},
    {&DataArgs::int21, &MPZ_Class::ts_nodec},
};

// ...for every other kind int01 to int04 carry these, and the rest carries nothing.
constexpr std::pair<int16_t DataArgs::*, int16_t MPZ_Class::*> kEntityIntegers[] = {
    {&DataArgs::int01, &MPZ_Class::atrid},
    {&DataArgs::int02, &MPZ_Class::atrflag},
    {&DataArgs::int03, &MPZ_Class::ndivide},
    {&DataArgs::int04, &MPZ_Class::refno},
};

bool IsTextKind(int32_t id) {
    return id == 5 || id == 20;
}

// The record the arguments describe; withStyle: they carry a text style.
MPZ_Class ToRecord(const DataArgs& a, bool withStyle) {
    MPZ_Class e;  // everything not carried stays 0 or empty
#define PELMORA_DATA_COPY(type, name) e.name = a.name;
    PELMORA_ATTRIBUTE_FIELDS(PELMORA_DATA_COPY)
    PELMORA_DATA_FIELDS(PELMORA_DATA_COPY)
#undef PELMORA_DATA_COPY
    if (withStyle) {
        for (const auto& [arg, field] : kStyleDoubles)
            e.*field = a.*arg;
        for (const auto& [arg, field] : kStyleIntegers)
            e.*field = a.*arg;
        e.ts_Fontname = a.atr01;
    } else {
        for (const auto& [arg, field] : kEntityIntegers)
            e.*field = a.*arg;
    }
    return e;
}

// The arguments for a record, chosen by its kind; copies, so nothing comes back into it.
DataArgs ToArgs(const MPZ_Class& e) {
    DataArgs a;
#define PELMORA_DATA_COPY(type, name) a.name = e.name;
    PELMORA_ATTRIBUTE_FIELDS(PELMORA_DATA_COPY)
    PELMORA_DATA_FIELDS(PELMORA_DATA_COPY)
#undef PELMORA_DATA_COPY
    for (const auto& [arg, field] : kStyleDoubles)
        a.*arg = e.*field;
    // For id 5, int01 is taken from ts_fonttype; for id 2 it is taken from atrid, and int05 to
    // int21 and atr01 stay 0 and empty.
    if (IsTextKind(e.id)) {
        for (const auto& [arg, field] : kStyleIntegers)
            a.*arg = e.*field;
        a.atr01 = e.ts_Fontname;
    } else {
        for (const auto& [arg, field] : kEntityIntegers)
            a.*arg = e.*field;
    }
    return a;
}

// With ByKind the id the host returned picks the mapping; Always reads a text style whatever the
// id. If the host answers id 2 and int01 7, ByKind stores 7 in atrid and Always stores it in
// ts_fonttype.
enum class StyleRule { ByKind, Always };

// The host fills the arguments through the references, and the record is then replaced as a whole,
// so nothing of its former contents remains. If the event throws, this function has not yet
// touched the record.
void ReadEntity(ZelOptCmd120& c, Event event, int32_t& n, StyleRule rule) {
    DataArgs a;
    c.Raise(event, {n, PELMORA_DATA_ARGUMENTS(PELMORA_DATA_ARG)});
    const bool withStyle = rule == StyleRule::Always || IsTextKind(a.id);
    EnsureCurrentEntity() = ToRecord(a, withStyle);
}

// The arguments are copies, so a handler that changes them does not alter the record; only
// position is read back, and it stays 0 if the host does not set it.
int32_t SendNewEntity(ZelOptCmd120& c, Event event) {
    DataArgs a = ToArgs(EnsureCurrentEntity());
    int32_t position = 0;
    c.Raise(event, {PELMORA_DATA_ARGUMENTS(PELMORA_DATA_ARG) position});
    return position;
}

// ---- Attributes: id to dimension, or the seven active attributes ---------------------

struct AttributeArgs {
#define PELMORA_ATTRIBUTE_VAR(type, name) FieldType_##type name{};
    PELMORA_ATTRIBUTE_FIELDS(PELMORA_ATTRIBUTE_VAR)
#undef PELMORA_ATTRIBUTE_VAR
};

struct ActiveArgs {
#define PELMORA_ATTRIBUTE_VAR(type, name) FieldType_##type name{};
    PELMORA_ACTIVE_ATTRIBUTE_FIELDS(PELMORA_ATTRIBUTE_VAR)
#undef PELMORA_ATTRIBUTE_VAR
};

#define PELMORA_ATTRIBUTE_TO_RECORD(type, name) e.name = a.name;
#define PELMORA_ATTRIBUTE_FROM_RECORD(type, name) a.name = e.name;

void GetAttributes(ZelOptCmd120& c, Event event, int32_t& n, const char* gate) {
    // Tested first, so a refused call neither raises the event nor creates the record.
    if (!Passes(c, gate)) return;
    AttributeArgs a;
    c.Raise(event, {n, PELMORA_ATTRIBUTE_FIELDS(PELMORA_DATA_ARG)});
    // Fetched after the event, since a handler may release the record while it runs. Only the
    // twelve listed fields are overwritten; the others keep their values.
    MPZ_Class& e = EnsureCurrentEntity();
    PELMORA_ATTRIBUTE_FIELDS(PELMORA_ATTRIBUTE_TO_RECORD)
}

void SetAttributes(ZelOptCmd120& c, Event event, int32_t& n, const char* gate) {
    if (!Passes(c, gate)) return;
    AttributeArgs a;
    const MPZ_Class& e = EnsureCurrentEntity();
    PELMORA_ATTRIBUTE_FIELDS(PELMORA_ATTRIBUTE_FROM_RECORD)
    c.Raise(event, {n, PELMORA_ATTRIBUTE_FIELDS(PELMORA_DATA_ARG)});
}

// ---- The entity list -------------------------------------------------------------------

// Slot j of entityList, given a new record when empty; error 9 beyond the list.
MPZ_Class& Slot(std::size_t j) {
    auto& list = entityList();
    if (j >= list.size()) throw RuntimeError(kErrSubscriptOutOfRange);
    if (!list[j]) list[j] = std::make_unique<MPZ_Class>();
    return *list[j];
}

int32_t Add32(int32_t a, int32_t b) {
    // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483647 plus 1 becomes
    // 2147483648 and is refused instead of wrapping.
    const int64_t sum = int64_t{a} + b;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
        throw RuntimeError(kErrOverflow);
    return static_cast<int32_t>(sum);
}

constexpr int32_t kSkippedKinds[] = {254, 255};
constexpr int32_t kContinuationFlag = 8;

}  // namespace

// ---- Wrappers --------------------------------------------------------------------------

void ZelOptCmd120::ZelGetData(int32_t& n) {
    ReadEntity(*this, Event::ZelGetData, n, StyleRule::ByKind);
}

void ZelOptCmd120::ZelGetData_Text(int32_t& n) {
    ReadEntity(*this, Event::ZelGetData, n, StyleRule::Always);
}

void ZelOptCmd120::ZelGetDataWBZ(int32_t& n) {
    ReadEntity(*this, Event::ZelGetDataWBZ, n, StyleRule::ByKind);
}

int32_t ZelOptCmd120::ZelAddData() {
    const int32_t position = SendNewEntity(*this, Event::ZelAddData);
    if (position >= 0) {
        // ZelSetCreateDate gets a copy, so the position returned is the host's whatever becomes of
        // n. A negative position gets no stamp.
        int32_t n = position;
        ZelSetCreateDate(n);
    }
    return position;
}

int32_t ZelOptCmd120::ZelAddDataWBZ() {
    return SendNewEntity(*this, Event::ZelAddDataWBZ);
}

void ZelOptCmd120::ChangeEntity(int32_t& n, bool wbz) {
    if (!Passes(*this, kGate2033)) return;
    DataArgs a = ToArgs(EnsureCurrentEntity());
    Raise(wbz ? Event::ZelChangeDataWBZ : Event::ZelChangeData,
          {n, PELMORA_DATA_ARGUMENTS(PELMORA_DATA_ARG)});
}

void ZelOptCmd120::ZelChangeData(int32_t& n) {
    ChangeEntity(n, false);
}

void ZelOptCmd120::ZelChangeDataWBZ(int32_t& n) {
    ChangeEntity(n, true);
}

bool ZelOptCmd120::ZelDeleteData(int32_t& n) {
    // Any nonzero answer counts as true, and an answer the host leaves alone as false.
    int16_t result = 0;
    Raise(Event::ZelDeleteData, {n, result});
    return result != 0;
}

void ZelOptCmd120::ZelGetAttribute(int32_t& n) {
    GetAttributes(*this, Event::ZelGetAttribute, n, kGate2033);
}

void ZelOptCmd120::ZelSetAttribute(int32_t& n) {
    SetAttributes(*this, Event::ZelSetAttribute, n, kGate2033);
}

void ZelOptCmd120::ZelGetAttributeWBZ(int32_t& n) {
    GetAttributes(*this, Event::ZelGetAttributeWBZ, n, kGate2033);
}

void ZelOptCmd120::ZelSetAttributeWBZ(int32_t& n) {
    SetAttributes(*this, Event::ZelSetAttributeWBZ, n, kGate2033);
}

void ZelOptCmd120::ZelGetAtribute(int32_t& n) {
    GetAttributes(*this, Event::ZelGetAtribute, n, kGate2019);
}

void ZelOptCmd120::ZelSetAtribute(int32_t& n) {
    SetAttributes(*this, Event::ZelSetAtribute, n, kGate2019);
}

void ZelOptCmd120::ZelGetActiveAtr() {
    ActiveArgs a;
    Raise(Event::ZelGetActiveAtr, {PELMORA_ACTIVE_ATTRIBUTE_FIELDS(PELMORA_DATA_ARG)});
    // Only the seven active attributes change; id, flag and the rest of the record stay as they
    // were.
    MPZ_Class& e = EnsureCurrentEntity();
    PELMORA_ACTIVE_ATTRIBUTE_FIELDS(PELMORA_ATTRIBUTE_TO_RECORD)
}

void ZelOptCmd120::ZelSetActiveAtr() {
    ActiveArgs a;
    const MPZ_Class& e = EnsureCurrentEntity();
    PELMORA_ACTIVE_ATTRIBUTE_FIELDS(PELMORA_ATTRIBUTE_FROM_RECORD)
    Raise(Event::ZelSetActiveAtr, {PELMORA_ACTIVE_ATTRIBUTE_FIELDS(PELMORA_DATA_ARG)});
}

int32_t ZelOptCmd120::GetEntityList(int32_t& n) {
    return ReadEntityList(*this, n);
}

int32_t ZelOptCmd120::AddEntityList() {
    // The first entity is stamped once more here, and drawn; the others are not drawn.
    return StampAndDraw(WriteEntityList(*this));
}

// ---- Library routines ------------------------------------------------------------------

int32_t ReadEntityList(ZelOptCmd120& control, int32_t& start) {
    control.ZelGetData(start);
    const int32_t k = EnsureCurrentEntity().ndata;
    if (k < 0) throw RuntimeError(kErrSubscriptOutOfRange);
    // k is the host's word only: the new list grows with the slots really read (one slot
    // each, filled from the front, and one more at the end), and it replaces the old list
    // as a whole once every slot is in, so a failure leaves the old one in place.
    try {
        EntityListSlots slots;
        int32_t stored = 0;
        for (int32_t b = 0; b < k; ++b) {
            EnsureCurrentEntity().Clear();
            int32_t n = Add32(start, b);
            control.ZelGetData(n);
            slots.emplace_back();
            // Fetched again after each event: the host's handler may have called back in.
            const MPZ_Class& e = EnsureCurrentEntity();
            if (e.id == kSkippedKinds[0] || e.id == kSkippedKinds[1]) continue;
            auto record = std::make_unique<MPZ_Class>();
            record->CopyFrom(e);
            slots[static_cast<std::size_t>(stored)] = std::move(record);
            ++stored;
        }
        slots.emplace_back();
        entityList() = std::move(slots);
        return stored;
    } catch (const std::bad_alloc&) {
        throw RuntimeError(kErrOutOfMemory);
    }
}

int32_t WriteEntityList(ZelOptCmd120& control) {
    // Slot(0) raises error 9 for a list without slots. The counts are 64 bits wide so that steps
    // can pass a span of 2147483647 without overflow.
    const int64_t span = Slot(0).ndata;
    int64_t steps = 0, units = 0;
    std::size_t visited = 0;
    bool bad = false;
    // This first pass sends nothing; it counts the slots in use and their units. With ndata 2 in
    // slot 0 and ids 2 and 4, steps goes to 1 and then 3, visited ends at 2 and units at 3.
    while (steps < span) {
        switch (Slot(visited).id) {
            case 2:
            case 10:
                units += 1;
                steps += 1;
                break;
            case 4:
                units += 2;
                steps += 2;
                break;
            default:
                // The walk goes on after an unknown kind, so a list that is too short gives error
                // 9 rather than -1.
                bad = true;
                steps += 1;
                break;
        }
        ++visited;
    }
    // Both checks come before the first event, so a refused list adds nothing to the drawing.
    if (bad) return -1;
    if (units > std::numeric_limits<int32_t>::max()) throw RuntimeError(kErrOverflow);

    // Changes are made to copies, so the slots keep their own ndata and flag. With ids 2 and 4 as
    // above, ndata goes out as 3. A span of 0 or less still sends slot 0, with ndata 0.
    MPZ_Class first;
    first.CopyFrom(Slot(0));
    first.ndata = static_cast<int32_t>(units);
    EnsureCurrentEntity().CopyFrom(first);
    const int32_t result = control.ZelAddData();
    for (std::size_t j = 1; j < visited; ++j) {
        MPZ_Class part;
        part.CopyFrom(Slot(j));
        // Keeps the bits already set: flag 3 goes out as 11.
        part.flag |= kContinuationFlag;
        // Loaded anew each time, because ZelAddData sends whatever currentEntity holds.
        EnsureCurrentEntity().CopyFrom(part);
        control.ZelAddData();
    }
    return result;
}

}  // namespace pelmora
