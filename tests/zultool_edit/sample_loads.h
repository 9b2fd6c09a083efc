#pragma once
// The script that enters the sample project's load cases and loads with the
// verbs: dead load and live load on the beam, wind from each side.
namespace zultest {

inline const char *const kSampleLoadsScript = "case add 1 \"TINH TAI\"\n"
                                              "case add 2 \"HOAT TAI\"\n"
                                              "case add 3 \"GIO TRAI\"\n"
                                              "case add 4 \"GIO PHAI\"\n"
                                              "case current 1\n"
                                              "stage member-load 1 DP 0 6 2.5 2.5\n"
                                              "apply 7 list 2\n"
                                              "case current 2\n"
                                              "stage member-load 1 DP 0 6 1.2 1.2\n"
                                              "apply 7 list 2\n"
                                              "case current 3\n"
                                              "stage node-load 0.8 0 0\n"
                                              "apply 6 list 2\n"
                                              "case current 4\n"
                                              "stage node-load -0.8 0 0\n"
                                              "apply 6 list 3\n";

} // namespace zultest
