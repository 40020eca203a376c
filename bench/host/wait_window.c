/* Waits for a top-level window with a given title to be mapped on the X display and prints the
 * moment (CLOCK_REALTIME, nanoseconds). Used by bench/startup.sh to time start-up from outside the
 * program. Prints "ready" once it listens, so the caller can start the program without a race.
 * Works on a display without a window manager (top-level windows map as children of the root).
 *   qb_wait_window TITLE TIMEOUT_MS */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static int has_title(xcb_connection_t* c, xcb_window_t w, const char* title) {
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
  int match = 0;
  if (r) {
    const int len = xcb_get_property_value_length(r);
    match = len == (int)strlen(title) && memcmp(xcb_get_property_value(r), title, (size_t)len) == 0;
    free(r);
  }
  return match;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: qb_wait_window TITLE TIMEOUT_MS\n");
    return 2;
  }
  const char* title = argv[1];
  const int timeout = atoi(argv[2]);
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "qb_wait_window: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
  printf("ready\n");
  fflush(stdout);

  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    xcb_generic_event_t* e;
    while ((e = xcb_poll_for_event(c)) != NULL) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        const xcb_window_t w = ((xcb_map_notify_event_t*)e)->window;
        if (has_title(c, w, title)) {
          printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
          free(e);
          xcb_disconnect(c);
          return 0;
        }
      }
      free(e);
    }
    if (xcb_connection_has_error(c)) return 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (elapsed >= timeout) {
      fprintf(stderr, "qb_wait_window: no window \"%s\" within %d ms\n", title, timeout);
      return 1;
    }
    poll(&p, 1, (int)(timeout - elapsed));
  }
}
