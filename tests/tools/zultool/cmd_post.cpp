// zultool post-… : the viewer's commands on a project, without a window.
//
// post-open P: opens P and its result files as the viewer's open command
// does (minus the recent-file list) and prints the model and the results.
// read-lines FILE...: only reads the files' bytes and splits them into lines,
// the floor that the opening is timed against (bench/zulpost_bench.sh).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"
#include "post/open_result_set.h"
#include "post/settings.h"
#include "zultool.h"

namespace {

using namespace zulpost;

// The options every post-… command takes; the project is the first word.
struct PostArgs {
  std::string project;
  std::string decimal = ".", group = ",";
};

bool parsePostArgs(const std::vector<std::string> &args, PostArgs &out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if ((a == "--decimal" || a == "--group") && i + 1 < args.size()) {
      (a == "--decimal" ? out.decimal : out.group) = args[++i];
    } else if (a.rfind("--", 0) == 0 || !out.project.empty()) {
      std::fprintf(stderr, "không hiểu: %s\n", a.c_str());
      return false;
    } else {
      out.project = a;
    }
  }
  return !out.project.empty();
}

std::string g(double v) { return zul::formatGeneral(v); }

void printModel(const ResultModel &m) {
  std::printf("units %s\n", zul::tcvn3ToUtf8(m.UnitsText).c_str());
  std::printf("counts nodes %d elements %d cases %d supports %d\n", m.NodeCount, m.ElementCount,
              m.LoadCaseCount, m.SupportEntryCount);
  for (int i = 1; i <= m.NodeCount; ++i) {
    const NodeRecord &n = m.NodeTable[i];
    std::printf("node %d %d %s %s restraint=%d\n", i, n.Number, g(n.X).c_str(), g(n.Y).c_str(),
                n.Restraint);
  }
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    std::string dims;
    for (int d = 1; d <= kSectionDims; ++d) dims += (d > 1 ? "," : "") + g(e.Section.Dim[d]);
    std::printf("element %d %d %d %d %s %s %s %s section=%d %s name='%s'\n", i, e.Number, e.Node1,
                e.Node2, g(e.X1).c_str(), g(e.Y1).c_str(), g(e.X2).c_str(), g(e.Y2).c_str(),
                e.Section.Kind, dims.c_str(), zul::tcvn3ToUtf8(e.Section.Name).c_str());
  }
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.ElementCount; ++i) {
      const ElementLoadBlock &b = m.ElementTable[i].Loads[k];
      for (int j = 1; j <= b.Count; ++j)
        std::printf("load %d element %d %d %s %s %s %s %s\n", k, i, b.Kind[j],
                    g(b.Value1[j]).c_str(), g(b.Value2[j]).c_str(), g(b.Value3[j]).c_str(),
                    g(b.Value4[j]).c_str(), g(b.Value5[j]).c_str());
    }
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.NodeCount; ++i) {
      const NodeLoad &l = m.NodeTable[i].Load[k];
      if (l.Fx != 0 || l.Fy != 0 || l.M != 0)
        std::printf("nodeload %d node %d %s %s %s\n", k, i, g(l.Fx).c_str(), g(l.Fy).c_str(),
                    g(l.M).c_str());
    }
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.ElementCount; ++i) {
      const EndForceRecord &r = m.EndForceTable[i];
      std::printf("endforce %d %d %s %s %s %s %s %s\n", k, i, g(r.N1[k]).c_str(),
                  g(r.Q1[k]).c_str(), g(r.M1[k]).c_str(), g(r.N2[k]).c_str(), g(r.Q2[k]).c_str(),
                  g(r.M2[k]).c_str());
    }
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.NodeCount; ++i) {
      const NodeRecord &n = m.NodeTable[i];
      std::printf("displacement %d %d %s %s %s\n", k, i, g(n.Dx[k]).c_str(), g(n.Dy[k]).c_str(),
                  g(n.Rotation[k]).c_str());
    }
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    int line = 1;
    for (const StationValues *v : {&e.Envelope1, &e.Envelope2}) {
      std::string text;
      for (double x : *v) text += " " + g(x);
      std::printf("envelope %d %d%s\n", i, line++, text.c_str());
    }
  }
  std::printf("extents maxlength=%s axisarrow=%s reference=%s maxx=%s maxy=%s\n",
              g(m.MaxElementLength).c_str(), g(m.AxisArrowLength).c_str(),
              g(m.ReferenceLength).c_str(), g(m.ModelMaxX).c_str(), g(m.ModelMaxY).c_str());
}

int postOpen(const std::vector<std::string> &args) {
  PostArgs a;
  if (!parsePostArgs(args, a)) {
    std::fprintf(stderr, "usage: zultool post-open PROJECT.zul [--decimal C --group C]\n");
    return 2;
  }
  zul::setProgramStyle(zul::ProgramStyle::Post);
  auto m = ReadResultSet(a.project, LoadViewerSettings());
  if (!m) return 1;
  printModel(*m);
  return 0;
}

int readLines(const std::vector<std::string> &args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: zultool read-lines FILE...\n");
    return 2;
  }
  size_t bytes = 0, lines = 0;
  for (const auto &name : args) {
    std::string error;
    auto b = zul::readFileBytes(name, &error);
    if (!b) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    bytes += b->size();
    lines += zul::splitLines(*b).size();
  }
  std::printf("%zu files, %zu bytes, %zu lines\n", args.size(), bytes, lines);
  return 0;
}

} // namespace

ZULTOOL_COMMAND("post-open", "post-open PROJECT.zul", postOpen);
ZULTOOL_COMMAND("read-lines", "read-lines FILE...", readLines);
