#pragma once

struct SDL_Window;

namespace lapinor::platform {

// Sleeps on the X display's connection itself. SDL's own wait reads the display three times over
// before it sleeps, each time a round of system calls that finds nothing, and a game being played
// waits fifty times a second; the window reads the display once after each wait instead.
class DisplayWait {
  public:
    explicit DisplayWait(SDL_Window* window);
    // False where the display is not an X one or Xlib cannot be reached: SDL's wait does then.
    bool Usable() const { return connection_ >= 0; }
    // Sends what Xlib holds to go, then sleeps until the display has something to say or `ms`
    // pass; not at all when Xlib holds events read already. False when the time passed and the
    // display said nothing: there is nothing of it to read.
    bool Sleep(int ms);

  private:
    void* display_ = nullptr;
    int connection_ = -1;
    int (*flush_)(void*) = nullptr;
    int (*queued_)(void*, int) = nullptr;
};

}  // namespace lapinor::platform
