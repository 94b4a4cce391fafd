#pragma once
// The video page of the options window: options 60 to 68 over the "Video"
// settings, with a live preview of the camera. The page's recorder and its
// preview window live above the settings and are reached through the
// options' services (Video_*). Main thread.

#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"
#include "model/config/opciones/paginasraro.h"

// Ends the page's video: hides the preview window, turns the preview
// option off and frees the page's recorder. Called when the options window
// closes.
void Tanca_Video();
// Starts or stops the recorder's preview, when there is a recorder.
void Switch_Video(bool on);
// Shows or hides the preview window, then runs the preview while the
// preview option is on.
void Carrega_Video(bool show);
void Enable_Canal_Video(bool on);
void Enable_Compressio(bool on);

// The preview option; the preview window turns it off when the user
// closes it.
bool Get_PreviewVideoActiva();
void Set_PreviewVideoActiva(bool on);

// Names given one a line: split at CR and LF, empty names dropped, never
// inside double quotes.
void Separa_Nombres_Video(const DString& text, VectorS<DString>& names);
// A quality written with one decimal, halves away from zero, "0" for zero.
DString Texto_Calidad_Video(float q);

// The page's state back to that of a new run (tests).
void Reinicia_Pagina_Video();
