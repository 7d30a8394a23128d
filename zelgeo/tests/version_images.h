// The images the version tests read: pe_writer images with the usual Japanese table.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "pe_writer.h"

namespace version_images {

inline const std::vector<pe_writer::StringTable> kUsual = {{u"041104b0",
                                                            {{u"CompanyName", u"Tavomark"},
                                                             {u"FileVersion", u"3, 1, 0, 3"},
                                                             {u"ProductVersion", u"3, 1, 0, 9"}}}};

inline pe_writer::Image MakeImage(const std::vector<pe_writer::StringTable>& tables,
                                  bool pe32Plus = false) {
    pe_writer::ImageOptions options;
    options.pe32Plus = pe32Plus;
    options.versionResource = pe_writer::Serialize(pe_writer::VersionInfo(tables));
    return pe_writer::BuildImage(options);
}

// Tells this program's temporary files from those of a program running beside it.
inline std::string ProcessTag() {
    return std::to_string(getpid());
}

}  // namespace version_images
