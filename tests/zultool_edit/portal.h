#pragma once
// The portal frame of the edit tests, as the save command writes it: nodes
// (0,0), (0,3), (6,3), (6,0), elements 1-2-3 along them, two load cases.
namespace zultest {

inline const char *const kPortal = "C Chuong trinh tinh toan khung phang\n"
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
                                   "\n"
                                   "TAI TRONG 2\n"
                                   "TH TAI 1 TINH TAI\n"
                                   "TH TAI 2 HOAT TAI\n"
                                   "\n"
                                   "KET THUC\n";

// Its section-count file: every element with the default three sections.
inline const char *const kPortalMct = "1 3\n2 3\n3 3\n";

} // namespace zultest
