/*
 * Turns a stream of DXF groups into entities of the drawing store. Group files each value under
 * the object being gathered; a group 0 or 9 has Make turn that object into entities, then Start
 * clear the state for the next, so Done must follow the last group. Polylines outlast their own
 * object: their vertices collect until Finish runs. While a block is being defined, entities go to
 * blocks_ and are measured against the reach only once a reference places them. Names and texts
 * are held as views of the values given to Group, so those must stay in memory until Done returns.
 */
#include "dxf/DxfBuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "abi/AbiLibrary.h"
#include "abi/Args.h"
#include "drawing/DrawingUnits.h"
#include "dxf/DxfCheck.h"
#include "dxf/DxfWriter.h"
#include "dxf/MText.h"

namespace zelsim {
namespace {

constexpr double kPi = std::numbers::pi;

// The numeric codes an object keeps, each in a slot of its own.
constexpr int kKept[] = {10, 20, 11, 21, 40, 41, 42, 43, 44, 45, 50, 51,
                         62, 70, 71, 72, 73, 74, 90, 92, 93, 94, 95, 96};
// The inverse of kKept, made at compile time: code 40 gives slot 4, a code not kept gives -1. A
// code added to kKept needs kSlots raised with it, and present_ has room for 32 slots.
constexpr auto kSlotOf = [] {
    std::array<int8_t, 100> slots{};
    slots.fill(-1);
    for (std::size_t i = 0; i < std::size(kKept); ++i)
        slots[static_cast<std::size_t>(kKept[i])] = static_cast<int8_t>(i);
    return slots;
}();

// Clamped before the cast because converting a double outside the range of int is undefined.
// Fractions are cut toward zero: 2.9 gives 2.
int ToInt(double v) {
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The version a comment "dxflib x.y.z.w" gives, as 0xXXYYZZWW.
int LibraryVersion(std::string_view text) {
    int version = 0, parts = 0, part = 0;
    bool digits = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Capped at 255 so that a long number can neither overflow nor spill into the byte of
            // the part before it.
            part = std::min(part * 10 + (c - '0'), 255);
            digits = true;
        } else if (c == '.' && digits && parts < 3) {
            version = version << 8 | part;
            ++parts;
            part = 0;
            digits = false;
        } else {
            break;
        }
    }
    if (digits) version = version << 8 | part, ++parts;
    // Missing parts count as 0 so that short versions compare rightly with full ones: "2.5"
    // becomes 0x02050000, not 0x0205.
    while (parts > 0 && parts < 4)
        version <<= 8, ++parts;
    return version;
}

}  // namespace

// The store may hold entities already. first_ marks where this reading begins, so that a late
// change of unit measures only the entities read here.
DxfBuilder::DxfBuilder(Drawing& drawing, const std::string& name)
    : drawing_(drawing), name_(name), text_(name), first_(drawing.entities().size()) {
    Units();
}

// The limit is divided once here so that coordinates can be compared as the file gives them: with
// a unit of 1000 mm, reach_ is a thousandth of kDrawingReach. An unknown unit counts as
// millimetres.
void DxfBuilder::Units() {
    // As the conversion to millimetres reckons it when the reading is done.
    const auto unit = UnitOf(drawing_.header.units);
    const bool mm = !unit || unit->mm == 1;
    mm_ = mm ? 1 : unit->mm;
    reach_ = kDrawingReach / mm_;
    unit_ = mm ? nullptr : unit->name;
}

std::string DxfBuilder::Beyond() const {
    std::string beyond = "beyond " + NumberText(kDrawingReach) + " mm from the origin";
    if (unit_) beyond += std::string(" once converted from ") + unit_ + " to mm";
    return beyond;
}

// Judges the group by the object still open, so it has to be asked before Group takes the same
// group. The tests are written as "within" rather than "beyond", so a NaN in a measured code fails
// them.
bool DxfBuilder::Measured(int code, double number) const {
    const double v = std::fabs(number);
    const bool first = code == 10 || code == 20, second = code == 11 || code == 21;
    switch (kind_) {
        case Kind::Point:
        case Kind::LwPolyline:
            return !first || v <= reach_;
        case Kind::Vertex:
            // A vertex outside a polyline is dropped by Make, so its place does not matter.
            return !inPolyline_ || !first || v <= reach_;
        case Kind::Line:
            return !(first || second) || v <= reach_;
        case Kind::Circle:
        case Kind::Arc:
            // The centre with the radius: as far as the circle reaches.
            if (code == 40)
                return std::max(std::fabs(Real(10, 0)), std::fabs(Real(20, 0))) + v <= reach_;
            // Centre and radius may come in either order, and whichever comes last completes the
            // test, one not yet given counting as 0. With a reach of 1000, a centre x of 900 and a
            // radius of 200 are refused at the second of the two.
            return !first || v + std::fabs(Real(40, 0)) <= reach_;
        case Kind::Text:
            return !(first || code == 40) || v <= reach_;
        case Kind::MText:  // its lines are placed from the insertion point: when made
            return code != 40 || v <= reach_;
        case Kind::Hatch:  // vertices of polyline loops and ends of line edges
            if (hatchPart_ == HatchPart::PolylineLoop) return !first || v <= reach_;
            if (hatchPart_ == HatchPart::EdgeLoop && edge_.type == 1)
                return !(first || second) || v <= reach_;
            return true;
        default:
            return true;
    }
}

DxfBuilder::Kind DxfBuilder::KindOf(std::string_view name) {
    // As written: names are matched exactly.
    static constexpr std::pair<std::string_view, Kind> kNames[] = {
        {"LINE", Kind::Line},     {"VERTEX", Kind::Vertex},     {"LWPOLYLINE", Kind::LwPolyline},
        {"POINT", Kind::Point},   {"TEXT", Kind::Text},         {"CIRCLE", Kind::Circle},
        {"ARC", Kind::Arc},       {"POLYLINE", Kind::Polyline}, {"SEQEND", Kind::SeqEnd},
        {"INSERT", Kind::Insert}, {"MTEXT", Kind::MText},       {"LAYER", Kind::Layer},
        {"BLOCK", Kind::Block},   {"ENDBLK", Kind::EndBlock},   {"ELLIPSE", Kind::Ellipse},
        {"SPLINE", Kind::Spline}, {"HATCH", Kind::Hatch},
    };
    for (const auto& [n, kind] : kNames)
        if (n == name) return kind;
    // Objects of no known name are still gathered, but Make drops them.
    return Kind::Other;
}

// Gives -1 for a code that is not kept. Has shifts by this result without a test, so Has, Real and
// Int may be asked only for codes listed in kKept.
int DxfBuilder::SlotOf(int code) {
    return code >= 0 && code < 100 ? kSlotOf[static_cast<std::size_t>(code)] : -1;
}

int DxfBuilder::Int(int code, int otherwise) const {
    return Has(code) ? ToInt(numbers_[SlotOf(code)]) : otherwise;
}

void DxfBuilder::Group(int code, std::string_view value, double number, int line) {
    // The object gathered so far must be made before Start wipes its values.
    if (code == 0 || code == 9) {
        Make();
        // A leading '$' marks a header variable; any other value is looked up as an object name,
        // whichever of the two codes brought it.
        if (!value.empty() && value[0] == '$') {
            Start(Kind::Setting, value, line);
        } else {
            Start(KindOf(value), value, line);
        }
        return;
    }
    // A comment may stand in the middle of an object, so it returns without ending the object or
    // touching its values.
    if (code == 999) {
        if (value.starts_with("dxflib ")) libraryVersion_ = LibraryVersion(value.substr(7));
        return;
    }
    switch (kind_) {
        case Kind::Setting:
            // Of a variable's groups the one with the smallest code is kept, a later one of equal
            // code replacing it. A point given as 10, 20, 30 is thus kept as its group 10, by
            // which Setting knows a vector.
            if (settingCode_ < 0 || code <= settingCode_) {
                settingCode_ = code;
                settingValue_ = value;
                settingNumber_ = number;
            }
            return;
        case Kind::LwPolyline:
            // These codes repeat for each vertex, and a slot would keep only the last. Group 30 is
            // taken here too, but changes nothing.
            if (code == 90 || code == 10 || code == 20 || code == 30 || code == 42)
                return LwVertexGroup(code, number);
            break;
        case Kind::Spline:
            // Codes that SplineGroup does not claim, such as 70, 71, 8 and 62, go on to the common
            // fields below.
            if (SplineGroup(code, number)) return;
            break;
        case Kind::MText:
            // A long text comes in pieces: the 3s are joined here in file order, and MText appends
            // the group 1 after them.
            if (code == 3) {
                chunks_.append(value);
                return;
            }
            break;
        case Kind::Hatch:
            // Before the loops a hatch's groups are ordinary values. From the first 92 on, the
            // codes mean what the current loop or edge makes of them, and only layer and colour
            // still reach the common fields.
            if (hatchPart_ != HatchPart::Before || code == 91 || code == 92) {
                HatchGroup(code, number);
                if (code != 8 && code != 62) return;
            }
            break;
        default:
            break;
    }
    if (code == 8) {
        layer_ = value;
        // The value stands on the line after its code, and that is the line a refusal of the name
        // should give.
        layerLine_ = line + 1;
    } else if (code == 1) {
        text1_ = value;
    } else if (code == 2) {
        name2_ = value;
        nameLine_ = line + 1;
    } else if (const int slot = SlotOf(code); slot >= 0) {
        numbers_[slot] = number;
        present_ |= uint32_t{1} << slot;
    }
}

void DxfBuilder::Start(Kind kind, std::string_view value, int line) {
    kind_ = kind;
    line_ = line;
    object_ = value;
    key_ = kind == Kind::Setting ? value : std::string_view();
    // Clearing the bits is enough: numbers_ keeps its old values, but they are read only through
    // Has.
    present_ = 0;
    layer_ = name2_ = text1_ = {};
    settingCode_ = -1;
    switch (kind) {
        case Kind::MText:
            chunks_.clear();
            break;
        case Kind::LwPolyline:
        case Kind::Spline:
            points_.clear();
            bulges_.clear();
            fit_.clear();
            knots_.clear();
            weights_.clear();
            index_ = fitIndex_ = knotIndex_ = weightIndex_ = -1;
            // With counts of 0, Item lets nothing in, so vertices or knots that come before their
            // count are left out.
            count_ = fitCount_ = knotCount_ = 0;
            break;
        case Kind::Hatch:
            hatchPart_ = HatchPart::Before;
            edge_ = Edge{};
            loop_.clear();
            loops_.clear();
            loopVertices_.clear();
            loopVertexBulges_.clear();
            break;
        default:
            break;
    }
}

// Make may itself open a polyline, when a LWPOLYLINE is the last object, so Finish has to come
// after it. With kind_ set to None, a further Make does nothing.
void DxfBuilder::Done() {
    Make();
    kind_ = Kind::None;
    Finish();
}

void DxfBuilder::Make() {
    switch (kind_) {
        // Unknown objects, settings, layers and vertices return from this first switch, before
        // Finish, so one of them among the vertices leaves the polyline open.
        case Kind::None:
        case Kind::Other:
            return;
        case Kind::Setting:
            return Setting();
        case Kind::Layer:
            return Layer();
        case Kind::Vertex:
            if (inPolyline_) {
                const int flags = Int(70, 0);
                // Flags 128 alone mark a face and are skipped; 192 (128 + 64) is a mesh vertex
                // with a place of its own and is kept.
                if ((flags & 128) && !(flags & 64)) return;  // a face of a mesh, no vertex
                vertices_.push_back({Real(10, 0), Real(20, 0)});
                vertexBulges_.push_back(Real(42, 0));
            }
            return;
        default:
            break;
    }
    // Every other object ends the classic polyline still open.
    Finish();
    // The polyline has been finished by now, which keeps the store in file order and, at an
    // ENDBLK, puts the polyline into its block before the block ends.
    switch (kind_) {
        case Kind::SeqEnd:
            return;
        case Kind::Block:
            if (!name2_.empty()) blocks_.Begin(std::string(name2_), {Real(10, 0), Real(20, 0)});
            return;
        case Kind::EndBlock:
            return blocks_.End();
        case Kind::Point: {
            Entity& e = New(EntityKind::Point);
            e.points = {{Real(10, 0), Real(20, 0)}};
            return Store(e);
        }
        case Kind::Line: {
            Entity& e = New(EntityKind::Line);
            e.points = {{Real(10, 0), Real(20, 0)}, {Real(11, 0), Real(21, 0)}};
            return Store(e);
        }
        case Kind::Circle:
        case Kind::Arc: {
            Entity& e = New(kind_ == Kind::Circle ? EntityKind::Circle : EntityKind::Arc);
            e.points = {{Real(10, 0), Real(20, 0)}};
            e.radius = Real(40, 0);
            if (kind_ == Kind::Arc) {
                e.startDeg = Real(50, 0);
                e.endDeg = Real(51, 0);
            }
            return Store(e);
        }
        case Kind::LwPolyline:
        case Kind::Polyline:
            // Open until the next object that is no vertex ends it.
            inPolyline_ = true;
            polylineClosed_ = (Int(70, 0) & 1) != 0;
            // Layer, colour, line and name are saved apart because the VERTEX objects that follow
            // overwrite the common fields. Finish uses these copies.
            polylineLayer_ = LayerOf(layer_.empty() ? std::string_view("0") : layer_, layerLine_);
            polylineColour_ = Int(62, kByLayer);
            polylineLine_ = line_;
            polylineObject_ = object_;
            vertices_.clear();
            vertexBulges_.clear();
            if (kind_ == Kind::LwPolyline) {
                // A light-weight polyline brings all its vertices at once and goes through the
                // same lists, so Finish makes both sorts alike.
                vertices_.assign(points_.begin(), points_.end());
                vertexBulges_.assign(bulges_.begin(), bulges_.end());
                // Polyline reads a bulge for each vertex, so the two lists must be equally long.
                vertexBulges_.resize(vertices_.size(), 0.0);
            }
            return;
        case Kind::Text:
            return Text();
        case Kind::MText:
            return MText();
        case Kind::Insert:
            return Insert();
        case Kind::Ellipse:
            return Ellipse();
        case Kind::Spline:
            return Spline();
        case Kind::Hatch: {
            // Closes the last loop when no group after the loops has done so. If one has, there is
            // nothing left to close and the call adds nothing.
            HatchLoopEnd();
            for (std::vector<Point2>& loop : loops_) {
                Entity& e = New(EntityKind::Polyline);
                e.closed = true;
                e.points = drawing_.KeepPoints(loop.data(), loop.size());
                // Counted already: the points were taken from the budget while the loops were
                // built.
                Store(e, true);
            }
            return;
        }
        default:
            return;
    }
}

// The kept code decides how the value is read: 40 to 59 as a real number, 60 to 99 as an integer,
// and otherwise as text, of which only the code page and the version matter. A variable without a
// value is ignored.
void DxfBuilder::Setting() {
    if (settingCode_ < 0) return;
    const int c = settingCode_;
    if (c >= 10 && c <= 39) return;  // a vector: none is used
    if (c >= 40 && c <= 59) return drawing_.header.Note(key_, settingNumber_);
    if (c >= 60 && c <= 99) {
        drawing_.header.NoteInt(key_, ToInt(settingNumber_));
        // Any integer variable may be the unit, so the old factor is kept and compared with the
        // new one. Block entities are not measured again here, since Insert measures them with the
        // unit in force when they are placed.
        const double before = mm_;
        Units();
        // A unit stated after entities applies to them too.
        if (mm_ != before)
            for (std::size_t i = first_; i < drawing_.entities().size(); ++i)
                if (!WithinReach(drawing_.entities()[i], mm_))
                    throw HostError("cannot read the drawing " + name_ + " line " +
                                    std::to_string(line_) + ": " + std::string(key_) +
                                    " takes entity " + std::to_string(i + 1) + " " + Beyond());
        return;
    }
    if (key_ != "$DWGCODEPAGE" && key_ != "$ACADVER") return;
    if (key_ == "$DWGCODEPAGE")
        text_.CodePage(settingValue_, line_);
    else
        text_.Version(settingValue_);
    // Names decode anew.
    layers_.clear();
    lastLayerRaw_.clear();
    // Without this, LayerOf would answer a repeated raw name with the number found under the old
    // decoding.
    anyLayer_ = false;
}

void DxfBuilder::Layer() {
    if (name2_.empty()) return;
    int colour = Int(62, kByLayer);
    // A layer cannot take its colour from a layer or a block, so these two, like a missing colour,
    // become 7.
    if (colour == kByLayer || colour == kByBlock) colour = 7;
    colour = std::abs(colour);  // negative: the layer is off
    const int32_t layer = LayerOf(name2_, nameLine_);
    // A colour of 0 or above 255 leaves the layer's colour as it was, though LayerOf has already
    // given the layer its number.
    if (colour >= 1 && colour <= 255) drawing_.SetLayerColour(layer, colour);
}

// Gives the number for a name as the file spells it, trying the last name first, then layer 0,
// then plain names, and the table of decoded names last.
int32_t DxfBuilder::LayerOf(std::string_view raw, int line) {
    // Entities come in runs on one layer; a plain ASCII name is its own decoding; any other
    // is decoded once for all its entities.
    if (anyLayer_ && raw == lastLayerRaw_) return lastLayer_;
    int32_t number = 0;
    if (raw.empty() || raw == "0") {
        number = 0;
    } else if (std::all_of(raw.begin(), raw.end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x80 && c != '\\';
               })) {
        number = Numbered(raw, line);
    } else {
        // A name with a backslash or a byte from 0x80 up depends on the decoder, so the table is
        // keyed by the raw spelling and Decode runs once for each.
        const auto [it, added] = layers_.try_emplace(std::string(raw), 0);
        if (added) it->second = Numbered(text_.Decode(raw), line);
        number = it->second;
    }
    lastLayerRaw_.assign(raw);
    lastLayer_ = number;
    anyLayer_ = true;
    return number;
}

// A layer's number; a name the writer could not give back on one line is refused here, where
// it is read. A value's escapes take at most 7 bytes a character.
int32_t DxfBuilder::Numbered(std::string_view name, int line) {
    // A cheap bound first: a name of 10 bytes needs at most 70, so only long names pay for being
    // escaped to learn their true length.
    if (name.size() * 7 > kDxfValueLimit) {
        const std::size_t written = DxfValue(name).size();
        if (written > kDxfValueLimit)
            throw HostError("cannot read the drawing " + name_ + " line " + std::to_string(line) +
                            ": the layer name is too long to be written on a DXF line (" +
                            std::to_string(written) + " bytes written, at most " +
                            std::to_string(kDxfValueLimit) + ")");
    }
    return drawing_.LayerNumber(name);
}

// Layer and colour come from the object being gathered. Within a block every entity is built in
// the one block_, so it must be stored before New is called again.
Entity& DxfBuilder::New(EntityKind kind) {
    Entity& e = blocks_.defining() ? (block_ = Entity{}) : drawing_.NewUnderlay();
    e.kind = kind;
    e.layer = LayerOf(layer_.empty() ? std::string_view("0") : layer_, layerLine_);
    // Colours 1 to 255 stand as given. Outside a block any other value takes the layer's colour as
    // known at this moment, so a LAYER read later does not change this entity.
    const int colour = Int(62, kByLayer);
    // Within a block, "by layer" and "by block" are resolved where the block is placed.
    e.colour = colour >= 1 && colour <= 255 ? colour
               : blocks_.defining()         ? colour
                                            : drawing_.LayerColour(e.layer);
    return e;
}

void DxfBuilder::Keep(Entity& e, bool counted, int line, std::string_view object) {
    // An entity without points still costs 1, so a file of empty entities uses up the budget too.
    if (!counted) budget_.Spend(std::max<std::size_t>(e.points.size(), 1));
    if (blocks_.defining())
        blocks_.Add(std::move(e));
    else
        Reached(e, line, object);
}

void DxfBuilder::Reached(const Entity& e, int line, std::string_view object,
                         std::string_view block) const {
    if (WithinReach(e, mm_)) return;
    std::string what = "the " + Shown(object);
    if (!block.empty()) what += " of block \"" + Shown(block) + "\"";
    throw HostError("cannot read the drawing " + name_ + " line " + std::to_string(line) + ": " +
                    what + " reaches " + Beyond());
}

// Does nothing when no polyline is open, so callers need not ask, and a polyline without vertices
// leaves no entity.
void DxfBuilder::Finish() {
    if (!inPolyline_) return;
    inPolyline_ = false;
    if (vertices_.empty()) return;
    // Not made through New, which would take the layer and colour of the object that ended the
    // polyline.
    Entity& e = blocks_.defining() ? (block_ = Entity{}) : drawing_.NewUnderlay();
    e.kind = EntityKind::Polyline;
    e.layer = polylineLayer_;
    e.colour = polylineColour_ >= 1 && polylineColour_ <= 255 ? polylineColour_
               : blocks_.defining()                           ? polylineColour_
                                                              : drawing_.LayerColour(e.layer);
    e.closed = polylineClosed_;
    Polyline(e, vertices_, vertexBulges_);
    Keep(e, true, polylineLine_, polylineObject_);
}

// A polyline with arcs between its vertices gets the points of the arcs.
void DxfBuilder::Polyline(Entity& e, std::vector<Point2>& points,
                          const std::vector<double>& bulges) {
    // Needs at least one point and as many bulges as points; Finish and Make see to both. The list
    // is changed in place, which is harmless as the next polyline clears it.
    if (std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0; })) {
        const std::size_t n = points.size();
        // Four vertices have three segments when open and four when closed, the last one leading
        // back to the first vertex.
        const std::size_t segments = n - 1 + (e.closed ? 1 : 0);
        // The points of the arcs counted before they are made.
        std::size_t count = 1;
        for (std::size_t i = 0; i < segments; ++i)
            count += BulgeArcPoints(points[i], points[(i + 1) % n], bulges[i]);
        // Spent before the memory is reserved, so a polyline over the budget is refused before its
        // arcs take any room.
        budget_.Spend(count);
        std::vector<Point2> arcs;
        arcs.reserve(count);
        arcs.push_back(points[0]);
        for (std::size_t i = 0; i < segments; ++i)
            AppendBulgeArc(arcs, points[i], points[(i + 1) % n], bulges[i]);
        if (e.closed) arcs.pop_back();  // the first vertex again
        points.swap(arcs);
    } else {
        budget_.Spend(std::max<std::size_t>(points.size(), 1));
    }
    e.points = drawing_.KeepPoints(points.data(), points.size());
}

// Items as counted (group 90 of a light-weight polyline; 72, 73 and 74 of a spline): a count
// starts its list afresh and items past it are left out, a point past it taking the last
// one's place. Lists grow as their items come: a count is not yet checked against what the
// entity holds.
namespace {

// The index of -1 means no item yet: the next group 10 moves on to item 0. A negative count
// becomes 0.
void Count(std::size_t& count, double number, int& index) {
    count = static_cast<std::size_t>(std::max(0.0, number));
    index = -1;
}

// The item a group 10 (or 11) moves on to, or the one a 20 (or 21) or 42 belongs to; nullptr
// past what the count allows.
template <typename T>
T* Item(std::vector<T>& list, std::size_t count, int& index, bool next, T fresh) {
    // With a count of 2, three group 10s give items 0, 1 and 1 again, so the third overwrites the
    // second. A 20 before any 10 finds the index at -1 and gets nullptr.
    if (next && static_cast<std::size_t>(index + 1) < count) {
        ++index;
        if (list.size() <= static_cast<std::size_t>(index)) list.resize(index + 1, fresh);
    }
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void DxfBuilder::LwVertexGroup(int code, double number) {
    if (code == 90) {
        Count(count_, number, index_);
        points_.clear();
        bulges_.clear();
        return;
    }
    Point2* p = Item(points_, count_, index_, code == 10, Point2{});
    if (!p) return;
    // Each new vertex gets a straight segment until a group 42 says otherwise.
    if (bulges_.size() < points_.size()) bulges_.resize(points_.size(), 0.0);
    if (code == 10) p->x = number;
    if (code == 20) p->y = number;
    if (code == 42) bulges_[static_cast<std::size_t>(index_)] = number;
}

// True means the group is used up; false sends it on to the common fields. The lists are shared
// with light-weight polylines, which Start clears for either kind.
bool DxfBuilder::SplineGroup(int code, double number) {
    switch (code) {
        case 72:
            Count(knotCount_, number, knotIndex_);
            knots_.clear();
            return true;
        case 73:
            Count(count_, number, index_);
            // Weights have no count of their own: they are held to the number of control points
            // and start afresh with them.
            weightIndex_ = -1;
            points_.clear();
            weights_.clear();
            return true;
        case 74:
            Count(fitCount_, number, fitIndex_);
            fit_.clear();
            return true;
        // A knot is a single number, so each 40 moves on to the next item, unlike a point, where
        // only the x does; weights (41) work the same way.
        case 40:
            if (double* k = Item(knots_, knotCount_, knotIndex_, true, 0.0)) *k = number;
            return true;
        case 10:
        case 20:
            if (Point2* p = Item(points_, count_, index_, code == 10, Point2{}))
                (code == 10 ? p->x : p->y) = number;
            return true;
        case 11:
        case 21:
            if (Point2* p = Item(fit_, fitCount_, fitIndex_, code == 11, Point2{}))
                (code == 11 ? p->x : p->y) = number;
            return true;
        case 30:
        case 31:
            return true;
        case 41:
            if (double* w = Item(weights_, count_, weightIndex_, true, 1.0)) *w = number;
            return true;
        default:
            return false;
    }
}

void DxfBuilder::Text() {
    Entity& e = New(EntityKind::Text);
    e.points = {{Real(10, 0), Real(20, 0)}};
    e.text = text_.Decode(text1_);
    e.height = Real(40, 2.5);
    e.angleDeg = Real(50, 0);
    Store(e);
}

// The paragraphs of an MTEXT, each a text a line below the one before.
void DxfBuilder::MText() {
    // Its rotation in degrees; the writer that stored radians says so in its comment.
    double angle = 0;
    const double dirx = Real(11, 0), diry = Real(21, 0);
    if (Has(50)) {
        const bool radians = libraryVersion_ != 0 && libraryVersion_ <= 0x02000200;
        angle = radians ? Real(50, 0) : Real(50, 0) * 2 * kPi / 360;
    } else if (Has(11) && Has(21) && (dirx != 0 || diry != 0)) {
        // The direction vector counts only when no rotation is given, and a zero vector leaves the
        // text level.
        angle = std::atan2(diry, dirx);
    }
    // The pieces are joined before decoding, so that an escape split between two of them is still
    // read whole.
    chunks_.append(text1_);
    const std::vector<std::string> lines = MTextLines(text_.Decode(chunks_));
    const double height = Real(40, 2.5);
    const double spacing = Real(44, 1);
    // Lines lie 5/3 of the height apart: a height of 3 gives 5. A spacing factor of zero or less
    // counts as 1.
    const double step = height * 5 / 3 * (spacing > 0 ? spacing : 1);
    // How far the first baseline lies below the insertion point, by the attachment row.
    const double block = step * static_cast<double>(lines.size() - 1) + height;
    // Attachments 1 to 3 are the top row, 4 to 6 the middle and 7 to 9 the bottom. Three lines of
    // height 3 make a block of 13, so the first baseline lies 3, -3.5 or -10 below the insertion
    // point; with -10 the last baseline falls on the point itself.
    const int row = (std::clamp(Int(71, 1), 1, 9) - 1) / 3;
    const double down = row == 0 ? height : row == 1 ? height - block / 2 : height - block;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const double x = Real(10, 0), y = Real(20, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line makes no entity, but its index still counts, so the gap remains.
        if (lines[i].empty()) continue;
        const double below = down + step * static_cast<double>(i);
        Entity& e = New(EntityKind::Text);
        // "Below" turns with the text: at 0 degrees it is straight down, at 90 degrees it is
        // toward positive x.
        e.points = {{x + sn * below, y - cs * below}};
        e.text = lines[i];
        e.height = height;
        e.angleDeg = angle * 180 / kPi;
        Store(e);
    }
}

// Scales default to 1 and the array to one column and one row, so a reference that gives only a
// name and a place puts the block down once, unscaled.
void DxfBuilder::Insert() {
    if (name2_.empty()) return;
    BlockReference r;
    r.block = name2_;
    r.at = {Real(10, 0), Real(20, 0)};
    r.sx = Real(41, 1);
    r.sy = Real(42, 1);
    r.angleDeg = Real(50, 0);
    r.cols = Int(70, 1);
    r.rows = Int(71, 1);
    r.colSpacing = Real(44, 0);
    r.rowSpacing = Real(45, 0);
    r.layer = LayerOf(layer_.empty() ? std::string_view("0") : layer_, layerLine_);
    r.colour = Int(62, kByLayer);
    // A reference inside a block is only recorded, since its final place depends on where the
    // outer block goes.
    if (blocks_.defining()) {
        blocks_.Add(std::move(r));
        return;
    }
    // A refusal names the line of the reference.
    const std::string where = name_ + " line " + std::to_string(line_);
    blocks_.Place(
        r, where, budget_, [this](int32_t layer) { return drawing_.LayerColour(layer); },
        [this, &r](Entity e) {
            // Measured before NewUnderlay, so an entity out of reach does not enter the store.
            Reached(e, line_, object_, r.block);
            Entity& placed = drawing_.NewUnderlay();
            // The move overwrites everything the store had set, so its number is saved and put
            // back, and the two flags are set again.
            const int32_t number = placed.number;
            placed = std::move(e);
            placed.number = number;
            placed.underlay = placed.drawn = true;
        });
}

void DxfBuilder::Ellipse() {
    std::vector<Point2> points;
    const double t0 = Real(41, 0), t1 = Real(42, 2 * kPi);
    AppendEllipse(points, {Real(10, 0), Real(20, 0)}, {Real(11, 0), Real(21, 0)}, Real(40, 1), t0,
                  t1);
    Entity& e = New(EntityKind::Polyline);
    // A range within 1e-9 of a full turn counts as closed, as do two parameters of 0. The last
    // point then repeats the first and is dropped, since the closed flag already joins them.
    e.closed = std::fabs(t1 - t0) >= 2 * kPi - 1e-9 || (t0 == 0 && t1 == 0);
    if (e.closed && !points.empty()) points.pop_back();
    e.points = drawing_.KeepPoints(points.data(), points.size());
    Store(e);
}

void DxfBuilder::Spline() {
    // What the entity holds, never what its counts claim: a group 9 may end it before the
    // checks of its counts (which a group 0 makes) have been made.
    weights_.resize(points_.size(), 1.0);
    SplineData s;
    s.degree = Int(71, 3);
    s.knots = knots_;
    s.control = points_;
    // Weights that are all 1 (or missing) make a plain B-spline.
    if (!std::all_of(weights_.begin(), weights_.end(), [](double w) { return w == 1; }))
        s.weights = weights_;
    s.fit = fit_;
    std::vector<Point2> points = SplinePoints(s);
    const bool closed = (Int(70, 4) & 1) != 0;
    if (closed && points.size() > 1) points.pop_back();
    // Tested before New, so that a spline without points leaves no empty entity in the store.
    if (points.empty()) return;
    Entity& e = New(EntityKind::Polyline);
    e.closed = closed;
    e.points = drawing_.KeepPoints(points.data(), points.size());
    Store(e);
}

// A hatch keeps its boundary: each loop a closed polyline. Its groups from the first loop
// (92) on: a polyline loop's vertices (10, 20, 42) or an edge loop's edges, each from its
// type (72) on; the pattern and seed points after the loops (75, 76, 98 on) are left out.
void DxfBuilder::HatchGroup(int code, double number) {
    if (hatchPart_ == HatchPart::After) return;
    if (code == 91) return;
    if (code == 92) {
        // The old loop must be ended before hatchPart_ changes, because HatchLoopEnd goes by the
        // part it finds. Bit 2 of the flags chooses the new part: 7 gives a polyline loop, 1 an
        // edge loop.
        HatchLoopEnd();
        hatchPart_ = (ToInt(number) & 2) ? HatchPart::PolylineLoop : HatchPart::EdgeLoop;
        return;
    }
    if (code == 75 || code == 76 || code == 98) {
        HatchLoopEnd();
        hatchPart_ = HatchPart::After;
        return;
    }
    // Other codes of a polyline loop, 72 and 73 among them, are dropped here and do not start an
    // edge. Each vertex brings a bulge of 0, so the two lists stay equally long.
    if (hatchPart_ == HatchPart::PolylineLoop) {
        if (code == 10) {
            loopVertices_.push_back({number, 0});
            loopVertexBulges_.push_back(0);
        } else if (code == 20 && !loopVertices_.empty()) {
            loopVertices_.back().y = number;
        } else if (code == 42 && !loopVertexBulges_.empty()) {
            loopVertexBulges_.back() = number;
        }
        return;
    }
    if (hatchPart_ != HatchPart::EdgeLoop) return;
    if (code == 72) {
        // A new type is what tells that the edge before it is complete.
        HatchEdgeEnd();
        edge_ = Edge{};
        edge_.type = ToInt(number);
        return;
    }
    Edge& d = edge_;
    // Kept apart because the codes mean other things here: 73 tells whether the spline is
    // rational, not its direction, and 40 repeats.
    if (d.type == 4) {  // spline
        switch (code) {
            case 94:
                d.spline.degree = ToInt(number);
                return;
            case 73:
                d.rational = number != 0;
                return;
            case 40:
                d.spline.knots.push_back(number);
                return;
            case 10:
                d.spline.control.push_back({number, 0});
                return;
            case 20:
                if (!d.spline.control.empty()) d.spline.control.back().y = number;
                return;
            case 42:
                d.spline.weights.push_back(number);
                return;
            case 11:
                d.spline.fit.push_back({number, 0});
                return;
            case 21:
                if (!d.spline.fit.empty()) d.spline.fit.back().y = number;
                return;
            default:
                return;
        }
    }
    // Line: 10 20 11 21; arc: 10 20 40 50 51 73; elliptical arc: 10 20 11 21 40 50 51 73.
    static constexpr int kEdgeCodes[] = {10, 20, 11, 21, 40, 50, 51};
    // The position in the list is the place in v: centre or start in 0 and 1, end or major axis in
    // 2 and 3, radius or ratio in 4, angles in 5 and 6. Angles become radians, so 90 gives pi / 2.
    for (std::size_t i = 0; i < std::size(kEdgeCodes); ++i)
        if (code == kEdgeCodes[i]) d.v[i] = i >= 5 ? number / 360 * 2 * kPi : number;
    if (code == 73) d.ccw = number != 0;
}

// Adds the edge's points to loop_ and then forgets the edge. Type 0 adds nothing, so it may be
// called when no edge has started or when the last is already done.
void DxfBuilder::HatchEdgeEnd() {
    const Edge& d = edge_;
    // Each edge makes at most a few thousand points, each taken from the budget as it comes.
    auto follow = [this](Point2 p) {
        // Neighbouring edges share a corner, kept once: lines (0,0)-(5,0) and (5,0)-(5,5) give
        // three points. Only exactly equal points are joined.
        if (!loop_.empty() && loop_.back().x == p.x && loop_.back().y == p.y) return;
        budget_.Spend(1);
        loop_.push_back(p);
    };
    const Point2 c{d.v[0], d.v[1]};
    switch (d.type) {
        case 1:  // line
            follow(c);
            follow({d.v[2], d.v[3]});
            break;
        case 2:    // circular arc, angles in radians; clockwise ones given mirrored
        case 3: {  // elliptical arc
            // A circular arc is drawn as an ellipse whose major axis is (radius, 0) and whose
            // ratio is 1.
            const Point2 major = d.type == 2 ? Point2{d.v[4], 0} : Point2{d.v[2], d.v[3]};
            const double ratio = d.type == 2 ? 1 : d.v[4];
            // A clockwise arc from 30 to 90 degrees becomes s = -30 and t = -90. It is drawn from
            // -90 up to -30 and then reversed, so its points still start at s and follow on from
            // the edge before.
            const double s = d.ccw ? d.v[5] : -d.v[5], t = d.ccw ? d.v[6] : -d.v[6];
            std::vector<Point2> points;
            AppendEllipse(points, c, major, ratio, d.ccw ? s : t, d.ccw ? t : s);
            if (!d.ccw) std::reverse(points.begin(), points.end());
            for (const Point2& p : points)
                follow(p);
            break;
        }
        case 4: {
            SplineData sp = d.spline;
            // Weights count only when the edge calls itself rational.
            if (!d.rational) sp.weights.clear();
            for (const Point2& p : SplinePoints(sp))
                follow(p);
            break;
        }
        default:
            break;
    }
    edge_ = Edge{};
}

// Turns what the current part has gathered into one entry of loops_ and leaves the buffers empty,
// so a repeated call adds no second loop.
void DxfBuilder::HatchLoopEnd() {
    if (hatchPart_ == HatchPart::EdgeLoop) HatchEdgeEnd();
    if (hatchPart_ == HatchPart::PolylineLoop && !loopVertices_.empty()) {
        // A polyline boundary: x, y and the bulge to the next vertex.
        const std::size_t n = loopVertices_.size();
        // The points of the arcs counted before they are made.
        std::size_t count = 1;
        for (std::size_t i = 1; i < n; ++i)
            count +=
                BulgeArcPoints(loopVertices_[i - 1], loopVertices_[i], loopVertexBulges_[i - 1]);
        // A straight last side needs no points, as the loop is stored closed; only a bulge on the
        // last vertex calls for an arc back to the first.
        if (loopVertexBulges_.back() != 0)
            count +=
                BulgeArcPoints(loopVertices_[n - 1], loopVertices_[0], loopVertexBulges_.back());
        budget_.Spend(count);
        loop_.push_back(loopVertices_[0]);
        for (std::size_t i = 1; i < n; ++i)
            AppendBulgeArc(loop_, loop_.back(), loopVertices_[i], loopVertexBulges_[i - 1]);
        if (loopVertexBulges_.back() != 0)
            AppendBulgeArc(loop_, loop_.back(), loop_.front(), loopVertexBulges_.back());
    }
    loopVertices_.clear();
    loopVertexBulges_.clear();
    // The closed flag stands for the side back to the start, so a repeated first point would make
    // a side of no length. A loop of a single point is kept.
    if (loop_.size() > 1 && loop_.front().x == loop_.back().x && loop_.front().y == loop_.back().y)
        loop_.pop_back();
    if (!loop_.empty()) loops_.push_back(std::move(loop_));
    // A vector moved from is in no stated condition, so it is cleared before the next loop uses
    // it.
    loop_.clear();
}

}  // namespace zelsim
