// slider_keys: the window tests' key model (window/tests/slider_key_model.h) for the end-to-end
// tests, which type keys into the real window and want to know where they leave it.
//
//   slider_keys    writes the window's state at start, then reads key names one per line on
//                  standard input (the model's names: Up, PgDn, BTab, Return, ...) and writes
//                  the state after each. A state is one line, flushed: "FOCUS PROBABILITY
//                  CONSEQUENCE EXPOSURE", the focus as the index in tab order (0-2 the
//                  sliders, 3 OK, 4 Cancel).
// Exit 1 on a key the model does not know the outcome of at the focus it has (a name it does not
// know, an arrow on a button); it then writes the key on standard error and nothing more.

#include <iostream>
#include <string>

#include "window/tests/slider_key_model.h"

namespace {

void WriteState(const risk::SliderKeyModel& model) {
  std::cout << model.focus << ' ' << model.position[0] << ' ' << model.position[1] << ' '
            << model.position[2] << std::endl;
}

}  // namespace

int main() {
  risk::SliderKeyModel model;
  WriteState(model);
  std::string key;
  while (std::getline(std::cin, key)) {
    if (model.Press(key) == risk::SliderKeyModel::Outcome::Unknown) {
      std::cerr << "slider_keys: the model does not know what " << key << " does at focus "
                << model.focus << '\n';
      return 1;
    }
    WriteState(model);
  }
  return 0;
}
