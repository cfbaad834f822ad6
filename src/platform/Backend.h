#pragma once

// What a back end supplies: the checklist for a new one. The game above the platform sees only
// these seams; each back end (platform/desktop/, platform/web/, platform/windows/, and for tests
// platform/headless/) fills them, and an entry point (entry/) makes its window and sound output
// and hands them in.
//
//  Seam                    Defined by the back end       desktop/          web/             windows/
//  ----------------------  ----------------------------  ----------------  ---------------  ----------------------
//  window, clock, input    a platform::Window            SdlWindow         WebWindow        Win32Window
//  game pads               (inside the window)           Gamepads          WebGamepads      XInputPads
//  sound output            a platform::AudioOutput       SdlAudioOutput    WebAudioOutput   WasapiOutput
//                          pulling the game's Mixer
//  sound streams           OpenSoundStream               SndfileStream     BrowserSounds    MediaFoundationStream
//  letters                 OpenFontLibrary               Fonts             AtlasFonts       AtlasFonts
//  pictures                DecodeJpeg, LoadJpeg,         Jpeg, Png,        BrowserPictures  WicPictures
//                          EncodeJpeg, DecodePng,        JpegEncoder,
//                          Image::LoadBmp                BmpFile
//  files and locks         Files.h, FileChanges.h,       posix/            posix/           windows/ (Files,
//                          FolderLock.h                                                     FileChanges, FolderLock)
//  written files kept      KeepWrittenFiles,             KeptFiles         Storage          KeptFiles
//                          UpdateSharedFile
//  folders as the player   FolderAsTyped                 FolderAsTyped     FolderAsTyped    FolderAsTyped
//  types them
//  read-me viewer          Window::OpenDocument          SdlWindow         WebWindow        Win32Window (the shell)
//  the executable's place, ExecutablePath,               posix/            posix/           windows/
//  the player's folder     PlayerDataFolder
//
// The file layer is one per system, not per back end: platform/posix/ for the desktop and the
// page, platform/windows/ for Windows (Files, FolderLock, PlayerPlaces with FolderAsTyped,
// KeptFiles). Each supplies only the steps of FreshFile.h and the paths of Paths.h; the order of a
// change's steps, its journal and what goes back when one fails are shared (FileChanges.cpp).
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
