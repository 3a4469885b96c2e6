// Turns dropped OLE data into a bitmap: a bitmap handle, a
// device-independent bitmap, the first file of a file list (loaded as an
// image) or an enhanced metafile. The caller owns the result; null when
// none of these can be read.
#pragma once
#include <windows.h>
#include <ole2.h>

#include "lumo/core/lumo_api.h"

LUMO_API HBITMAP BitmapFromDataObject(IDataObject* data);
