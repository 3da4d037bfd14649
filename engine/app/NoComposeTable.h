#pragma once
// The game takes no typed text, so the X input method that SDL's video opens need not read the
// locale's compose table (thousands of lines: 10-20 ms of opening the display, on the way to
// the first frame). While one of these lives, XCOMPOSEFILE names an empty file, unless the user
// set it; it is taken away again afterwards, so that programs the game starts later (a browser)
// get the environment the game was given. Keys arrive as ever: only composed text would differ.
//
// The environment may only change while no other thread runs: make and end it on such a stretch
// of the main thread, around the opening of video.
namespace eng {

class NoComposeTable {
  public:
    NoComposeTable();
    ~NoComposeTable();
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

  private:
    bool set_ = false;  // this one set XCOMPOSEFILE, and takes it away
};

}  // namespace eng
