// SPDX-License-Identifier: MIT
// The calls behind a file that appears complete or not at all: a new file
// under a unique name, made durable, then renamed over the old one; and a
// scratch file with no name at all, gone when it is closed.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/system/file_system.h"

// Creates and opens a new empty file whose name is `name` with its last six
// characters ("XXXXXX") made unique; `name` then holds the name made. The
// value is the descriptor.
FileResult CreateUniqueFile(std::string& name);
// Opens a new file with no name in the folder `folder`, for reading and
// writing; it is gone when its descriptor is closed.
FileResult CreateUnnamedFile(const char* folder);
// The access bits a new file gets here: read and write for all, less the
// process's umask.
mode_t NewFilePermissions();
// Gives the open file the access bits `permissions`.
FileResult SetFilePermissions(int fd, mode_t permissions);
// Makes the folder's names (a rename into it) durable; a file system that
// cannot do this for folders is not an error. (SyncFile, in file_system.h,
// makes a file's bytes durable.)
FileResult SyncFolder(const char* folder);
// Renames `from` to `to` in one step, replacing the file `to` when it exists.
FileResult ReplaceFile(const char* from, const char* to);
// The name `name` leads to with every symbolic link followed, into `resolved`.
FileResult ResolvePath(const char* name, std::string& resolved);
