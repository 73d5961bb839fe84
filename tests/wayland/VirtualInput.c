/* wl-virtual-input: a pointer and a keyboard for a wlroots compositor (sway),
 * driven from standard input, for the Wayland check of scripts/test. The
 * keyboard carries the US layout with the evdev key codes, as a real keyboard
 * does (wtype uploads a keymap of its own, whose codes are not the keys').
 *
 * Commands, one a line:
 *   move X Y      pointer to X, Y of the output (absolute, in its pixels)
 *   extent W H    from now on X, Y of move are out of W x H across the output
 *                 (its logical size, when a scale makes that differ from its mode)
 *   click         left button pressed and released
 *   down CODE     key pressed (evdev code: 30 is A, 125 left Super)
 *   up CODE       key released
 *   key CODE      pressed and released
 *   sleep MS
 * Each command is sent and waited for before the next is read; "ok" is
 * printed after each. */

#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

/* The two protocols' requests, in their wire order. */
static const struct wl_interface* no_types[5];

static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
static const struct wl_interface pointer_interface = {"zwlr_virtual_pointer_v1", 1, 9,
                                                      pointer_requests,          0, NULL};
static const struct wl_interface* pointer_manager_types[] = {&wl_seat_interface, &pointer_interface};
static const struct wl_message pointer_manager_requests[] = {
    {"create_virtual_pointer", "?on", pointer_manager_types},
    {"destroy", "", no_types},
};
static const struct wl_interface pointer_manager_interface = {"zwlr_virtual_pointer_manager_v1", 1, 2,
                                                              pointer_manager_requests,          0, NULL};

static const struct wl_message keyboard_requests[] = {
    {"keymap", "uhu", no_types},
    {"key", "uuu", no_types},
    {"modifiers", "uuuu", no_types},
    {"destroy", "", no_types},
};
static const struct wl_interface keyboard_interface = {"zwp_virtual_keyboard_v1", 1, 4,
                                                       keyboard_requests,         0, NULL};
static const struct wl_interface* keyboard_manager_types[] = {&wl_seat_interface, &keyboard_interface};
static const struct wl_message keyboard_manager_requests[] = {
    {"create_virtual_keyboard", "on", keyboard_manager_types},
};
static const struct wl_interface keyboard_manager_interface = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                                               keyboard_manager_requests,         0, NULL};

enum { POINTER_MOTION_ABSOLUTE = 1, POINTER_BUTTON = 2, POINTER_FRAME = 4 };
enum { KEYBOARD_KEYMAP = 0, KEYBOARD_KEY = 1, KEYBOARD_MODIFIERS = 2 };
enum { BTN_LEFT_CODE = 0x110 };

static struct wl_seat* seat;
static struct wl_proxy *pointer_manager, *keyboard_manager;
static int output_width = 1280, output_height = 720;
/* Set by the extent command; then the output's mode no longer counts. */
static int extent_fixed;
/* The modifiers follow the keys, as the compositor's own keyboards do: it
 * takes a virtual keyboard's modifiers only from the modifiers request. */
static struct xkb_state* key_state;

static void output_mode(void* data, struct wl_output* output, uint32_t flags, int32_t w, int32_t h,
                        int32_t r) {
    (void)data, (void)output, (void)r;
    if ((flags & WL_OUTPUT_MODE_CURRENT) && !extent_fixed) {
        output_width = w;
        output_height = h;
    }
}
static void output_geometry(void* d, struct wl_output* o, int32_t x, int32_t y, int32_t pw, int32_t ph,
                            int32_t s, const char* make, const char* model, int32_t t) {
    (void)d, (void)o, (void)x, (void)y, (void)pw, (void)ph, (void)s, (void)make, (void)model, (void)t;
}
static void output_done(void* d, struct wl_output* o) {
    (void)d, (void)o;
}
static void output_scale(void* d, struct wl_output* o, int32_t f) {
    (void)d, (void)o, (void)f;
}
static const struct wl_output_listener output_listener = {
    .geometry = output_geometry, .mode = output_mode, .done = output_done, .scale = output_scale};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t v) {
    (void)data, (void)v;
    if (strcmp(interface, "wl_seat") == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, pointer_manager_interface.name) == 0) {
        pointer_manager = wl_registry_bind(registry, name, &pointer_manager_interface, 1);
    } else if (strcmp(interface, keyboard_manager_interface.name) == 0) {
        keyboard_manager = wl_registry_bind(registry, name, &keyboard_manager_interface, 1);
    } else if (strcmp(interface, "wl_output") == 0) {
        struct wl_output* output = wl_registry_bind(registry, name, &wl_output_interface, 2);
        wl_output_add_listener(output, &output_listener, NULL);
    }
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* Sends the US keymap with the evdev key codes. */
static int send_keymap(struct wl_proxy* keyboard) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_rule_names names = {NULL, NULL, "us", NULL, NULL};
    struct xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, 0) : NULL;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    if (text == NULL) {
        return 0;
    }
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
        return 0;
    }
    wl_proxy_marshal_flags(keyboard, KEYBOARD_KEYMAP, NULL, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                           (uint32_t)size);
    close(fd);
    free(text);
    key_state = xkb_state_new(keymap);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return key_state != NULL;
}

static void send_key(struct wl_proxy* keyboard, int code, int pressed) {
    wl_proxy_marshal_flags(keyboard, KEYBOARD_KEY, NULL, 1, 0, now_ms(), (uint32_t)code,
                           pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(key_state, (xkb_keycode_t)code + 8, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    wl_proxy_marshal_flags(keyboard, KEYBOARD_MODIFIERS, NULL, 1, 0,
                           xkb_state_serialize_mods(key_state, XKB_STATE_MODS_DEPRESSED),
                           xkb_state_serialize_mods(key_state, XKB_STATE_MODS_LATCHED),
                           xkb_state_serialize_mods(key_state, XKB_STATE_MODS_LOCKED),
                           xkb_state_serialize_layout(key_state, XKB_STATE_LAYOUT_EFFECTIVE));
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "wl-virtual-input: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    if (seat == NULL || pointer_manager == NULL || keyboard_manager == NULL) {
        fprintf(stderr, "wl-virtual-input: the compositor offers no virtual pointer or keyboard\n");
        return 1;
    }
    struct wl_proxy* pointer =
        wl_proxy_marshal_flags(pointer_manager, 0, &pointer_interface, 1, 0, seat, NULL);
    struct wl_proxy* keyboard =
        wl_proxy_marshal_flags(keyboard_manager, 0, &keyboard_interface, 1, 0, seat, NULL);
    if (!send_keymap(keyboard)) {
        fprintf(stderr, "wl-virtual-input: no keymap\n");
        return 1;
    }
    wl_display_roundtrip(display);
    setvbuf(stdout, NULL, _IOLBF, 0);

    char line[128];
    while (fgets(line, sizeof line, stdin) != NULL) {
        int x, y, code;
        if (sscanf(line, "move %d %d", &x, &y) == 2) {
            wl_proxy_marshal_flags(pointer, POINTER_MOTION_ABSOLUTE, NULL, 1, 0, now_ms(), (uint32_t)x,
                                   (uint32_t)y, (uint32_t)output_width, (uint32_t)output_height);
            wl_proxy_marshal_flags(pointer, POINTER_FRAME, NULL, 1, 0);
        } else if (sscanf(line, "extent %d %d", &x, &y) == 2 && x > 0 && y > 0) {
            output_width = x;
            output_height = y;
            extent_fixed = 1;
        } else if (strncmp(line, "click", 5) == 0) {
            wl_proxy_marshal_flags(pointer, POINTER_BUTTON, NULL, 1, 0, now_ms(), BTN_LEFT_CODE,
                                   WL_POINTER_BUTTON_STATE_PRESSED);
            wl_proxy_marshal_flags(pointer, POINTER_FRAME, NULL, 1, 0);
            wl_display_roundtrip(display);
            usleep(50 * 1000);
            wl_proxy_marshal_flags(pointer, POINTER_BUTTON, NULL, 1, 0, now_ms(), BTN_LEFT_CODE,
                                   WL_POINTER_BUTTON_STATE_RELEASED);
            wl_proxy_marshal_flags(pointer, POINTER_FRAME, NULL, 1, 0);
        } else if (sscanf(line, "down %d", &code) == 1 || sscanf(line, "key %d", &code) == 1) {
            send_key(keyboard, code, 1);
            if (line[0] == 'k') {
                wl_display_roundtrip(display);
                usleep(30 * 1000);
                send_key(keyboard, code, 0);
            }
        } else if (sscanf(line, "up %d", &code) == 1) {
            send_key(keyboard, code, 0);
        } else if (sscanf(line, "sleep %d", &code) == 1) {
            usleep((useconds_t)code * 1000);
        } else {
            fprintf(stderr, "wl-virtual-input: unknown command: %s", line);
            continue;
        }
        wl_display_roundtrip(display);
        printf("ok\n");
    }
    wl_display_disconnect(display);
    return 0;
}
