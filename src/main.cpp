// Program entry. The game window and its loading sequence are not built yet: say so
// rather than pretend to start.
#include <cstdio>

int main() {
  std::fputs("ugrak: the game window is not built yet; see README.md (What is not done yet).\n",
             stderr);
  return 1;
}
