#pragma once
// The design (THIET KE), combination (TO HOP) and drawing (BAN VE) blocks of
// the project data file: their writers, which the data-file writer calls in
// this order after TAI TRONG, and their readers, which the load sequence runs
// after the model blocks. Readers take the file's bytes; messages name the
// file and the line.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "model/data_file_reader.h"

namespace zul {
class LineWriter;
}

namespace Bien {

void WriteCombinationBlock(const Model &m, zul::LineWriter &out);
// Whether the writer writes a TO HOP heading for the model.
bool WritesCombinationBlock(const Model &m);
void WriteDesignBlock(const Model &m, zul::LineWriter &out);
void WriteDrawingBlock(const Model &m, zul::LineWriter &out);

ReadStatus ReadDesignBlock(Model &m, std::string_view bytes, const std::string &fileName);
ReadStatus ReadCombinationBlock(Model &m, std::string_view bytes, const std::string &fileName);
ReadStatus ReadDrawingBlock(Model &m, std::string_view bytes, const std::string &fileName);

// The messages of the column (beam) checks of the THIET KE reader: `missing`
// names a key that is not found, the others a value that is wrong. The design
// dialogs refuse the same values with the same texts.
struct ColumnBeamTexts {
  const char *missing[7];
  const char *grade, *group, *minDiameter, *maxDiameter, *noDiameter, *stirrupGroup,
      *stirrupLegs, *stirrupDiameter, *cover, *ratio, *layout, *fixity;
};
extern const ColumnBeamTexts kColumnTexts, kBeamTexts;

// Drawing colours and the colour numbers 1..8 of the LOP VE lines.
// A colour of the table gives its number; a value 0..255 that is no table
// colour is a number the file carried and comes back unchanged; any other
// colour gives the number of the nearest table colour.
int ColorToNumber(uint32_t colour);
// Numbers 1..8 give their colour; any other number is returned as the colour.
uint32_t NumberToColor(long long number);

} // namespace Bien
