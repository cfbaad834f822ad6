#pragma once

// What a back end supplies: the checklist for a new one. The game above the platform sees only
// these seams; each back end (platform/desktop/, platform/web/, platform/windows/, and for tests
// platform/headless/) fills them, and an entry point (entry/) makes its window and sound output
// and hands them in.
//
//  Seam                  Defined by            desktop/         web/              windows/
//  --------------------  --------------------  ---------------  ----------------  ----------------
//  window, clock,        a platform::Window    SdlWindow        WebWindow         Win32Window
//  input
//  the frame in strips   Window::Strips        (whole)          WebWindow         (whole)
//  (optional)            a StripWindow
//  game pads             (inside the window)   Gamepads         WebGamepads       XInputPads
//  sound output          an AudioOutput        SdlAudioOutput   WebAudioOutput    WasapiOutput
//                        pulling the Mixer
//  sound streams         OpenSoundStream       SndfileStream    BrowserSounds     WavStream,
//                                                                                 MediaFoundation-
//                                                                                 Stream
//  letters               OpenFontLibrary       Fonts            AtlasFonts        AtlasFonts
//  pictures              DecodeJpeg,           Jpeg, Png,       BrowserPictures   WicPictures
//                        LoadJpeg,             JpegEncoder,
//                        EncodeJpeg,           BmpFile
//                        DecodePng,
//                        Image::LoadBmp
//  files and locks       Files.h,              posix/           posix/            Files,
//                        FileChanges.h,                                           FileChanges,
//                        FolderLock.h                                             FolderLock
//  files held elsewhere  SetBringFileBytes     (none)           PackedFiles       (none)
//  until read (optional)
//  written files kept    KeepWrittenFiles,     KeptFiles        Storage           KeptFiles
//                        UpdateSharedFile
//  folders as the        FolderAsTyped         FolderAsTyped    FolderAsTyped     PlayerPlaces
//  player types them
//  read-me viewer        Window::              SdlWindow        WebWindow         Win32Window
//                        OpenDocument                                             (the shell)
//  the executable's      ExecutablePath,       posix/           posix/            PlayerPlaces
//  place, the player's   PlayerDataFolder
//  data folder
//
// Two choices are the entry point's, from what its system says: the language of the screens (the
// locale variables on the desktop, the address and the browser's preference on the page, the
// user interface's language on Windows: see app/LanguageChoice) and where the player's files go
// (the XDG folders for an installed desktop game, from the seams above: app/InstallMode; the
// browser's storage for the page; beside the game or in %APPDATA% on Windows:
// windows/WindowsFolders).

#include "platform/AudioDecoder.h"
#include "platform/AudioOutput.h"
#include "platform/FileChanges.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/Fonts.h"
#include "platform/GameFolders.h"
#include "platform/Jpeg.h"
#include "platform/PictureFile.h"
#include "platform/Png.h"
#include "platform/Window.h"
