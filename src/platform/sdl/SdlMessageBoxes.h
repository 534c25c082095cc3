#pragma once
// Message boxes through SDL; texts arrive in code page 1251 and leave as UTF-8.
#include "platform/MessageBoxes.h"

namespace ug {

class SdlMessageBoxes final : public IMessageBoxes {
 public:
  void Show(const std::string& text, const std::string& caption, TMsgIcon icon) override;
};

}  // namespace ug
