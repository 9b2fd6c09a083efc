#pragma once
// The portal frame of the edit tests, as the save command writes it: nodes
// (0,0), (0,3), (6,3), (6,0), elements 1-2-3 along them, two load cases.
#include <string>

namespace zultest {

// The heading, nodes and elements of the portal, up to the blank line after
// them.
inline const std::string kPortalFrame = "C Chuong trinh tinh toan khung phang\n"
                                        "HE THONG\n"
                                        "DONVI=T,M PHANTICH=TH,CT\n"
                                        "\n"
                                        "NUT\n"
                                        "1 0 0\n"
                                        "2 0 3\n"
                                        "3 6 3\n"
                                        "4 6 0\n"
                                        "\n"
                                        "PHAN TU\n"
                                        "1 1 2\n"
                                        "2 2 3\n"
                                        "3 3 4\n"
                                        "\n";

// Its two load cases and the end of the file.
inline const std::string kPortalCases = "TAI TRONG 2\n"
                                        "TH TAI 1 TINH TAI\n"
                                        "TH TAI 2 HOAT TAI\n"
                                        "\n"
                                        "KET THUC\n";

inline const std::string kPortal = kPortalFrame + kPortalCases;

// Its section-count file: every element with the default three sections.
inline const char *const kPortalMct = "1 3\n2 3\n3 3\n";

// The portal frame with `cases` load cases named A, B, ... and the given
// TO HOP block.
inline std::string portalWithCases(int cases, const std::string &toHop = "") {
  std::string text = kPortalFrame + "TAI TRONG " + std::to_string(cases) + "\n";
  for (int c = 1; c <= cases; ++c) text += "TH TAI " + std::to_string(c) + " " + char('A' + c - 1) + "\n";
  return text + "\n" + toHop + "KET THUC\n";
}

} // namespace zultest
