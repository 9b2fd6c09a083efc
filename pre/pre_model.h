#pragma once
// The model the main window works on: the model store's one model object.
#include "model/bien.h"

namespace zulpre {
using PreModel = Bien::Model;
} // namespace zulpre
