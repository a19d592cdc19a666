// Draws the pictures of our own making with cairo.
//
//   make_pictures merla OUT.png             the 96 x 96 blackbird shown by the gallery
//                                           (run by the build, written beside the program)
//   make_pictures button OUT.png            the 48 x 48 built-in picture of image buttons
//   make_pictures button-source OUT.cpp     the same picture as the embedded byte array
//                                           (run once by hand; the result is committed as
//                                           src/controls/default_button.cpp)
//   make_pictures checkerboard-uri OUT.inc  a 24 x 24 RGB checkerboard of 6-pixel squares as a
//                                           C string literal holding a base64 data address
//                                           (run by the build for the gallery's HTML sample)

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double PI = 3.14159265358979323846;

// Takes channels from 0 to 255 and divides by 255, since cairo wants 0 to 1: 245 becomes about
// 0.96. Alpha defaults to opaque.
void rgb(cairo_t* cr, int r, int g, int b, double a = 1.0) {
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// Adds a unit circle under translate, rotate and scale, which turns it into an ellipse with radii
// rx and ry about (cx, cy), tilted by angle radians. cairo keeps the path in device space, so
// restoring the matrix leaves the shape in place and the later fill unaffected.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// A blackbird on a twig, facing left: dark body and tail, a lighter wing, orange beak and
// eye ring.
void drawBlackbird(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Twig.
    rgb(cr, 120, 84, 50);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 6, 80);
    cairo_curve_to(cr, 30, 76, 60, 78, 90, 72);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 62, 77);
    cairo_line_to(cr, 76, 88);
    cairo_stroke(cr);
    // Tail.
    rgb(cr, 24, 24, 28);
    cairo_move_to(cr, 58, 56);
    cairo_line_to(cr, 90, 70);
    cairo_line_to(cr, 86, 78);
    cairo_line_to(cr, 54, 66);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Body and head.
    ellipse(cr, 46, 54, 24, 15, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 28, 34, 12, 0, 2 * PI);
    cairo_fill(cr);
    // Wing.
    rgb(cr, 58, 54, 62);
    // Painted after the body so it lies on top; each fill covers what was drawn before it.
    ellipse(cr, 52, 52, 15, 8, 0.45);
    cairo_fill(cr);
    // Legs.
    rgb(cr, 90, 70, 50);
    cairo_set_line_width(cr, 2);
    for (double x : {40.0, 47.0}) {
        cairo_move_to(cr, x, 66);
        cairo_line_to(cr, x - 1, 78);
        cairo_stroke(cr);
    }
    // Beak.
    rgb(cr, 245, 160, 20);
    cairo_move_to(cr, 19, 30);
    cairo_line_to(cr, 5, 35);
    cairo_line_to(cr, 19, 38);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Eye ring and eye.
    cairo_arc(cr, 26, 31, 3.6, 0, 2 * PI);
    cairo_fill(cr);
    rgb(cr, 10, 10, 10);
    cairo_arc(cr, 26, 31, 2.2, 0, 2 * PI);
    cairo_fill(cr);
    rgb(cr, 255, 255, 255);
    cairo_arc(cr, 25.3, 30.3, 0.8, 0, 2 * PI);
    cairo_fill(cr);
}

// A rounded slate tile with a green disc and a white check mark.
void drawButtonPicture(cairo_t* cr) {
    // Corner centres sit at r + 1 = 9 and 48 - r - 1 = 39, so the tile spans 1 to 47 with a
    // one-pixel margin. The four arcs run clockwise from the top right, and cairo joins each to
    // the previous with a straight edge.
    const double r = 8;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 48 - r - 1, r + 1, r, -PI / 2, 0);
    cairo_arc(cr, 48 - r - 1, 48 - r - 1, r, 0, PI / 2);
    cairo_arc(cr, r + 1, 48 - r - 1, r, PI / 2, PI);
    cairo_arc(cr, r + 1, r + 1, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
    rgb(cr, 44, 54, 68);
    cairo_fill(cr);
    cairo_arc(cr, 24, 24, 16, 0, 2 * PI);
    rgb(cr, 46, 170, 92);
    // Keeps the circle's path after filling so the same circle is stroked as a 2-pixel light
    // outline.
    cairo_fill_preserve(cr);
    rgb(cr, 230, 250, 236);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.5);
    cairo_move_to(cr, 16, 25);
    cairo_line_to(cr, 22, 31);
    cairo_line_to(cr, 33, 17);
    rgb(cr, 255, 255, 255);
    cairo_stroke(cr);
}

// 6-pixel squares, blue at the top left alternating with red.
void drawCheckerboard(cairo_t* cr) {
    // Four rows and columns of 6-pixel squares fill the 24-pixel surface; an even row + col picks
    // blue, so (0, 0) is blue and neighbours differ.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if ((row + col) % 2 == 0) {
                rgb(cr, 60, 110, 220);
            } else {
                rgb(cr, 220, 60, 60);
            }
            cairo_rectangle(cr, col * 6, row * 6, 6, 6);
            cairo_fill(cr);
        }
    }
}

// Draws onto a square image surface of the given size and flushes it so the pixels are complete
// for the PNG writers. The context is destroyed on return, while the returned surface keeps the
// drawing.
Surface paint(int size, void (*draw)(cairo_t*), cairo_format_t format = CAIRO_FORMAT_ARGB32) {
    Surface surface(cairo_image_surface_create(format, size, size), cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    draw(cr.get());
    cairo_surface_flush(surface.get());
    return surface;
}

// cairo's write callback: closure is the vector passed beside it, and each chunk is appended in
// order, so the vector ends up holding the whole PNG.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Encodes the PNG in memory first, so no output file is opened when encoding fails.
bool writeSource(cairo_surface_t* surface, const std::string& path) {
    std::vector<unsigned char> png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    std::unique_ptr<FILE, decltype(&fclose)> out(fopen(path.c_str(), "w"), fclose);
    if (!out) {
        return false;
    }
    FILE* f = out.get();
    fputs(
        "// Generated by tools/make_pictures (button-source): the built-in picture of image\n"
        "// buttons, a 48 x 48 RGBA PNG of our own drawing.\n\n"
        "#include \"controls/default_button.h\"\n\n"
        "// clang-format off\n"
        "const unsigned char default_button_png[] = {\n",
        f);
    // Twelve bytes a line: an indent before bytes 0, 12, 24 and so on, and a newline after i % 12
    // == 11 or the last byte, otherwise a space. Thirty bytes give lines of 12, 12 and 6. Every
    // byte keeps its comma, which an initializer list allows.
    for (size_t i = 0; i < png.size(); ++i) {
        fprintf(f, "%s0x%02x,%s", i % 12 == 0 ? "    " : "", png[i],
                (i % 12 == 11 || i + 1 == png.size()) ? "\n" : " ");
    }
    fputs(
        "};\n// clang-format on\n\nconst unsigned int default_button_png_size = sizeof default_button_png;\n",
        f);
    // ferror reports a failure in any of the writes above.
    return ferror(f) == 0;
}

// Base64 with '=' padding: every three bytes become 24 bits cut into four 6-bit indices. For a
// last group holding only 0x4D, bits is 0x4D0000; bits >> 18 is 19 ('T'), (bits >> 12) & 63 is 16
// ('Q'), and two '=' follow, giving TQ==. No bytes give an empty string.
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero, and the characters they would fill become '=' below.
        const unsigned b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const unsigned b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const unsigned bits = (unsigned(bytes[i]) << 16) | (b1 << 8) | b2;
        out += kAlphabet[bits >> 18];
        out += kAlphabet[(bits >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(bits >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[bits & 63] : '=';
    }
    return out;
}

// Neither the base64 alphabet nor the prefix holds a quote or backslash, so the text goes into the
// string literal without escaping.
bool writeDataUri(cairo_surface_t* surface, const std::string& path) {
    std::vector<unsigned char> png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    std::unique_ptr<FILE, decltype(&fclose)> out(fopen(path.c_str(), "w"), fclose);
    if (!out) {
        return false;
    }
    fprintf(out.get(), "\"data:image/png;base64,%s\"\n", base64(png).c_str());
    return ferror(out.get()) == 0;
}

}  // namespace

// Exits with 2 for wrong usage or an unknown picture, 1 when the output cannot be written, and 0
// on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: make_pictures merla|button|button-source|checkerboard-uri OUTPUT\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    bool ok = false;
    if (mode == "merla") {
        // The surface from paint is a temporary that lives to the end of this statement, so the
        // pointer from get() stays valid while writing.
        ok = writePng(paint(96, drawBlackbird).get(), path);
    } else if (mode == "button") {
        ok = writePng(paint(48, drawButtonPicture).get(), path);
    } else if (mode == "checkerboard-uri") {
        // RGB24 makes cairo write a PNG without alpha.
        ok = writeDataUri(paint(24, drawCheckerboard, CAIRO_FORMAT_RGB24).get(), path);
    } else if (mode == "button-source") {
        ok = writeSource(paint(48, drawButtonPicture).get(), path);
    } else {
        fprintf(stderr, "make_pictures: unknown picture '%s'\n", mode.c_str());
        return 2;
    }
    if (!ok) {
        fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
