// A second X client for the hot-key tests: grabs one key on the root window with the given exact
// modifier masks, as another program holding a shortcut would, and keeps the grabs until its
// standard input closes (or it is killed).
//   qb_xgrab <letter> <mask> [<mask> ...]
// Prints "grabbed" when every grab succeeded, else "taken <n>" with the number refused (and gives up
// the ones it got); exit status 0 or 1 once stdin closes. Masks are X modifier masks
// (Shift 1, Lock 2, Control 4, Mod1 8, Mod2 16, Mod4 64).
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3 || std::string(argv[1]).size() != 1) {
    std::fprintf(stderr, "usage: qb_xgrab <letter> <mask> [<mask> ...]\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "qb_xgrab: no X display\n");
    return 2;
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;

  // The keycode whose unshifted keysym is the letter.
  const auto sym = static_cast<xcb_keysym_t>(static_cast<unsigned char>(argv[1][0]));
  const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  auto* map = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
  xcb_keycode_t keycode = 0;
  if (map) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    for (int i = 0; i < count && !keycode; ++i)
      if (syms[i * map->keysyms_per_keycode] == sym) keycode = static_cast<xcb_keycode_t>(setup->min_keycode + i);
    std::free(map);
  }
  if (!keycode) {
    std::fprintf(stderr, "qb_xgrab: no key for %s\n", argv[1]);
    return 2;
  }

  std::vector<uint16_t> masks;
  std::vector<xcb_void_cookie_t> cookies;
  for (int i = 2; i < argc; ++i) {
    masks.push_back(static_cast<uint16_t>(std::strtoul(argv[i], nullptr, 0)));
    cookies.push_back(xcb_grab_key_checked(c, 0, root, masks.back(), keycode, XCB_GRAB_MODE_ASYNC,
                                           XCB_GRAB_MODE_ASYNC));
  }
  int refused = 0;
  for (auto cookie : cookies) {
    if (xcb_generic_error_t* e = xcb_request_check(c, cookie)) {
      ++refused;
      std::free(e);
    }
  }
  if (refused) {
    for (uint16_t m : masks) xcb_ungrab_key(c, keycode, root, m);
    xcb_flush(c);
    std::printf("taken %d\n", refused);
  } else {
    std::printf("grabbed\n");
  }
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
  xcb_disconnect(c);
  return refused ? 1 : 0;
}
