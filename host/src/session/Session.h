// One run of the measurement command from a session script: the library loaded, the
// control created and bound to the host, the drawing read, every script step carried out
// in order, the outputs written. Any failure ends the run with a HostError of one line and
// leaves no output file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GeoPort.h"
#include "bridge/Host.h"
#include "session/Script.h"

namespace zelsim {

struct SessionOptions {
    std::string libraryPath;
    std::string progId = PELMORA_PROGID;
    HostSettings settings;
    std::string scriptName = "script";
    std::optional<std::string> drawingPath;  // a DXF file, or
    std::optional<std::string> drawingText;  // the DXF text itself (the demo)
    std::string drawingName = "drawing";     // base name of the drawing outputs
    std::string outDir;
    bool replace = false;  // files already in outDir may be replaced
    std::optional<std::string> transcriptPath;
    bool printTables = true;  // the results tables on the terminal as they close
    // The plane rectangular zone of the survey coordinates: with one, the measured points
    // are also written as DRAWING.gpkg and DRAWING.geojson.
    std::optional<geo::Zone> zone;
};

struct SessionResult {
    std::string outDir;              // absolute
    std::vector<std::string> files;  // written into it
    std::string warning;             // what went wrong after they were in place, or ""
};

class OutputFolder;

// Throws HostError. The outputs go into folder (opened on options.outDir), or into a
// folder the run opens itself.
SessionResult RunSession(const SessionOptions& options, OutputFolder& folder,
                         const std::vector<ScriptStep>& steps, std::ostream& out);
SessionResult RunSession(const SessionOptions& options, const std::vector<ScriptStep>& steps,
                         std::ostream& out);

// Calls an entry method of the control by name, with its parameters from the library's
// type information, each 0 (or empty) unless given by name. error receives "" or what the
// failed call returned (result, error number, description); the call and its return go to
// the transcript when one is given. Returns the result code; throws HostError when the
// control has no such method.
int CallEntryMethod(const AbiLibrary& lib, PelmoraControl* control, const std::string& method,
                    const std::map<std::string, double>& values, std::string& error,
                    Transcript* transcript);

// The entry method of that name as the library's type information describes it; throws
// HostError when the control has no such method.
PelmoraMemberInfo FindEntryMethod(const AbiLibrary& lib, const std::string& method);

// A value for the parameter of that name.
struct NamedValue {
    std::string_view name;
    double value = 0;
};

// The same call for a method already looked up.
int CallEntryMethod(const AbiLibrary& lib, PelmoraControl* control, const PelmoraMemberInfo& method,
                    std::span<const NamedValue> values, std::string& error, Transcript* transcript);

// An entry method's arguments laid out once from its type information, for a caller that
// makes the same call again and again (a pointing input per measured point): each call
// starts from 0 (or empty) in every parameter not given by name, as CallEntryMethod does.
class EntryCall {
  public:
    EntryCall(const AbiLibrary& lib, const PelmoraMemberInfo& method);
    ~EntryCall();
    EntryCall(const EntryCall&) = delete;
    EntryCall& operator=(const EntryCall&) = delete;

    const PelmoraMemberInfo& method() const { return method_; }
    // As CallEntryMethod.
    int Invoke(PelmoraControl* control, std::span<const NamedValue> values, std::string& error,
               Transcript* transcript);

  private:
    // One slot of storage for each argument, whatever its type.
    union Slot {
        int16_t i2;
        int32_t i4;
        double r8;
    };
    // Which of the values each parameter takes (npos: none), worked out again only when
    // the names differ from the last call's: the same names come call after call.
    void Resolve(std::span<const NamedValue> values);

    const AbiLibrary& lib_;
    PelmoraMemberInfo method_;
    std::vector<std::string_view> names_;  // of the parameters
    std::vector<Slot> slots_;
    std::vector<PelmoraArg> args_;
    std::vector<PelmoraString*> strings_;     // the string parameters' values, in order
    std::vector<std::string> resolvedNames_;  // of the values last resolved
    std::vector<std::size_t> resolved_;       // by parameter
};

// A results table as text lines, columns aligned by display width.
std::string FormatTable(const std::vector<std::vector<std::string>>& rows);

}  // namespace zelsim
