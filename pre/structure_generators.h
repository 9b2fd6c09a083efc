#pragma once
// The structure generators: a plane frame of bays and storeys, a continuous
// beam, a triangular and a trapezoidal truss.
//
// The builders are pure: numbers in, node coordinates and element ends out,
// nodes and elements in the order that numbers them. The Generate...
// functions run a whole build on the model: check the data, ask to save a
// changed project, empty the model (keeping the armed operation), fit the
// view to the new structure, make its nodes and elements, redraw.
#include <vector>

namespace Bien {
struct Model;
}

namespace zulpre {

class EditorHost;

struct GeneratedNode {
  double x = 0;
  double y = 0;
  friend bool operator==(const GeneratedNode &, const GeneratedNode &) = default;
};

// End nodes as positions 1.. in the node list.
struct GeneratedElement {
  int node1 = 0;
  int node2 = 0;
  friend bool operator==(const GeneratedElement &, const GeneratedElement &) = default;
};

struct Structure {
  std::vector<GeneratedNode> nodes;
  std::vector<GeneratedElement> elements;
};

// How many nodes and elements a build makes, known before it is made.
struct StructureSize {
  long long nodes = 0;
  long long elements = 0;
  friend bool operator==(const StructureSize &, const StructureSize &) = default;
};

StructureSize PlaneFrameSize(long long bays, long long storeys);
StructureSize ContinuousBeamSize(long long spans);
StructureSize TriangularTrussSize(long long panels);
StructureSize TrapezoidalTrussSize(long long panels);

// Nodes row by row from the bottom, left to right; per storey from the
// bottom its columns (lower end first), then its beams (left end first).
Structure PlaneFrame(const std::vector<double> &bayWidths, const std::vector<double> &storeyHeights);
// Nodes at the running sums of the spans on y = 0; element i from node i to i + 1.
Structure ContinuousBeam(const std::vector<double> &spans);

// The refusal message of the truss values, or nullptr when they can be built.
const char *CheckTriangularTruss(double span, int panels, double height);
const char *CheckTrapezoidalTruss(double span, int panels, double endHeight, double middleHeight);

// Top chord nodes from the left, then the bottom chord nodes; elements: the
// top chord, the bottom chord, the verticals, then the diagonals panel by
// panel (each panel's first diagonal, then its second). Values must pass the
// check.
Structure TriangularTruss(double span, int panels, double height);
Structure TrapezoidalTruss(double span, int panels, double endHeight, double middleHeight);

// What a whole build did.
enum class BuildResult {
  Built,   // the model now holds the new structure
  Refused, // the data were refused (the message shown) or there was nothing
           // to build; the model untouched
  Kept,    // the user wanted the changed project saved first and it was not
           // (the save failed or was left): the project stays as it was
};

// Whole builds on the model, from the lists and truss values it keeps.
BuildResult GeneratePlaneFrame(Bien::Model &m, EditorHost &host);
BuildResult GenerateContinuousBeam(Bien::Model &m, EditorHost &host);
BuildResult GenerateTriangularTruss(Bien::Model &m, EditorHost &host);
BuildResult GenerateTrapezoidalTruss(Bien::Model &m, EditorHost &host);

} // namespace zulpre
