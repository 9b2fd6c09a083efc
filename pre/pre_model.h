#pragma once
// The model the main window works on: the model store's one model object.
#include "model/model_store.h"

namespace zulpre {
using PreModel = Bien::Model;
} // namespace zulpre
