#pragma once

// What a back end supplies: the checklist for a new one. The game above the platform sees only
// these seams; each back end (platform/desktop/, platform/web/, and for tests platform/headless/)
// fills them, and an entry point (entry/) makes its window and sound output and hands them in.
//
//  Seam                      What the back end defines           desktop/            web/
//  ------------------------  ----------------------------------  ------------------ ---------------
//  window, clock, input      a platform::Window                  SdlWindow           WebWindow
//  sound output              a platform::AudioOutput pulling     SdlAudioOutput      WebAudioOutput
//                            the game's Mixer
//  sound streams             OpenSoundStream                     SndfileStream       BrowserSounds
//  letters                   OpenFontLibrary                     Fonts               AtlasFonts
//  pictures                  DecodeJpeg, LoadJpeg, EncodeJpeg,   Jpeg, JpegEncoder, BrowserPictures
//                            DecodePng, Image::LoadBmp           Png, BmpFile
//  files and locks           Files.h, FileChanges.h,             posix/              posix/
//                            FolderLock.h
//  written files kept        KeepWrittenFiles, UpdateSharedFile  KeptFiles           Storage
//  folders as the player     FolderAsTyped                       FolderAsTyped       FolderAsTyped
//  types them
//  read-me viewer            Window::OpenDocument                SdlWindow (Desktop) WebWindow
//  the executable's place,   ExecutablePath, PlayerDataFolder    posix/              posix/
//  the player's data folder
//
// The file layer is one per system, not per back end: platform/posix/ for the desktop and the
// page, platform/windows/ for Windows (Files, FolderLock, PlayerPlaces with FolderAsTyped,
// KeptFiles). Each supplies only the steps of FreshFile.h and the paths of Paths.h; the order of a
// change's steps, its journal and what goes back when one fails are shared (FileChanges.cpp).
//
// Two choices are the entry point's, from what its system says: the language of the screens (the
// locale variables on the desktop, the address and the browser's preference on the page: see
// app/LanguageChoice) and where the player's files go (the XDG folders for an installed desktop
// game, from the seams above: app/InstallMode; the browser's storage for the page).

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
