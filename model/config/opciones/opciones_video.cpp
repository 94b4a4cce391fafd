#include "model/config/opciones/opciones_video.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/runtime/language/idiomagps.h"
#include "model/config/config.h"
#include "model/config/opciones/opciones_lista.h"
#include "model/config/opciones/serviciosraro.h"
#include "model/tree/valcampo.h"

namespace {

// Kept for the whole run; the recorder and the window live with the
// services.
bool previewVideoActiva = false;
bool canalVideoEditable = true;
bool compressioEditable = true;
bool ignoraCambiosVideo = true;

enum ListaNombresVideo { kDispositivosVideo = 0, kEntradasVideo = 1, kAudiosVideo = 2, kCodecsVideoLista = 3, kCodecsAudioLista = 4 };

// Creating the recorder lists the hardware; the window comes first so
// that the recorder has its host.
void CreaVideoOpciones() { Servicios_Opciones_Raro().Video_Crea(); }

void AnyadeEntradaVideo(VectorP<TValCampo>& list, int number, const char* text) {
  list.Anyade(new TValCampo(number, text, nullptr), -1);
}

// The names of a list, or the placeholder text when there are none.
void AnyadeNombresVideo(VectorP<TValCampo>& list, int lista, int placeholder) {
  VectorS<DString> names(8, 8);
  Separa_Nombres_Video(Servicios_Opciones_Raro().Video_Nombres(lista), names);
  for (int i = 0; i < names.Numero(); i++) AnyadeEntradaVideo(list, i, names[i].c_str());
  if (names.Numero() == 0 && placeholder >= 0) AnyadeEntradaVideo(list, 0, IdiomaDefGPS.secVideo[placeholder].c_str());
}

bool ListaVideo(int codigo, VectorP<TValCampo>& list) {
  TServiciosOpcionesRaro& s = Servicios_Opciones_Raro();
  switch (codigo) {
    case 60: {
      VectorS<DString> names(8, 8);
      Separa_Nombres_Video(s.Video_Nombres(kDispositivosVideo), names);
      if (names.Numero() == 0) {
        AnyadeEntradaVideo(list, 0, IdiomaDefGPS.secVideo[14].c_str());
        return true;
      }
      for (int i = 0; i < names.Numero(); i++) AnyadeEntradaVideo(list, i, names[i].c_str());
      s.Video_Selecciona_Dispositivo(static_cast<int>(Config->Capturadora_Video), false);
      s.Video_Fin_Seleccion();
      return true;
    }
    case 61: {
      const int before = list.Numero();
      AnyadeNombresVideo(list, kEntradasVideo, -1);
      Enable_Canal_Video(list.Numero() > before);
      return true;
    }
    case 62: AnyadeNombresVideo(list, kAudiosVideo, 15); return true;
    case 63: AnyadeNombresVideo(list, kCodecsVideoLista, 12); return true;
    case 64: AnyadeNombresVideo(list, kCodecsAudioLista, 13); return true;
    case 65:
      for (int i = 0; i < 3; i++) AnyadeEntradaVideo(list, i, IdiomaDefGPS.secVideo[9 + i].c_str());
      return true;
    case 66: {
      int n = 0;
      for (float q = 0.0f; q < 1.1f; q += 0.1f) AnyadeEntradaVideo(list, n++, Texto_Calidad_Video(q).c_str());
      return true;
    }
    default: return false;
  }
}

// The text of the entry numbered like the value; stays empty without one.
void TextoDeListaVideo(int codigo, TValCampo& value) {
  VectorP<TValCampo> temp(8, 8, true);
  ListaVideo(codigo, temp);
  for (int i = 0; i < temp.Numero(); i++)
    if (temp[i].number == value.number) value.text = temp[i].text;
}

const char* const kModosVideo[3] = {"onthefly", "aftercapture", "nocompress"};

void EsperaSeleccionVideo() {
  // The selection ends on the main thread before the page waits (see the
  // recorder); the bound only guards against a component that never answers.
  TServiciosOpcionesRaro& s = Servicios_Opciones_Raro();
  for (int i = 0; i < 1000 && s.Video_Existe() && s.Video_Seleccionando(); i++) s.Video_Fin_Seleccion();
}

}  // namespace

void Separa_Nombres_Video(const DString& text, VectorS<DString>& names) {
  std::string trozo;
  bool quoted = false;
  auto flush = [&] {
    if (!trozo.empty()) names.Anyade(DString(trozo.c_str()), -1);
    trozo.clear();
  };
  for (const char* p = text.c_str(); *p; p++) {
    if (*p == '"') quoted = !quoted;
    if (!quoted && (*p == '\r' || *p == '\n'))
      flush();
    else
      trozo += *p;
  }
  flush();
}

DString Texto_Calidad_Video(float q) {
  const long tenths = std::lround(q * 10.0f);
  if (tenths == 0) return DString("0");
  char t[32];
  snprintf(t, sizeof t, "%s%ld.%ld", tenths < 0 ? "-" : "", std::labs(tenths) / 10, std::labs(tenths) % 10);
  return DString(t);
}

bool Get_Lista_Campo_Raro_Video(int codigo, VectorP<TValCampo>& list) {
  CreaVideoOpciones();
  return ListaVideo(codigo, list);
}

bool Retorna_Val_Campo_Global0_Raro_Video(int codigo, TValCampo& value) {
  value.text = "";
  switch (codigo) {
    case 60: value.number = static_cast<int>(Config->Capturadora_Video); break;
    case 61: value.number = static_cast<int>(Config->Canal_capturadora_Audio); break;
    case 62: value.number = static_cast<int>(Config->Capturadora_Audio); break;
    case 63: value.number = static_cast<int>(Config->Codec_video); break;
    case 64: value.number = static_cast<int>(Config->Codec_audio); break;
    case 65: {
      const char* modo = Config->Modo_compresion.c_str();
      for (int i = 0; i < 3; i++)
        if (strcmp(modo, kModosVideo[i]) == 0) {
          value.number = i;
          Enable_Compressio(i != 2);
        }
      break;
    }
    case 66: {
      VectorP<TValCampo> temp(12, 4, true);
      ListaVideo(66, temp);
      value.text = Texto_Calidad_Video(static_cast<float>(Config->Calidad_video));
      for (int i = 0; i < temp.Numero(); i++)
        if (strcmp(temp[i].text.c_str(), value.text.c_str()) == 0) value.number = temp[i].number;
      return true;
    }
    case 67: value.number = previewVideoActiva ? 1 : 0; return true;
    case 68: {
      value.number = static_cast<int>(Config->Frame_rate);
      char t[40];
      snprintf(t, sizeof t, "%.10g", value.number);
      value.text = t;
      if (Servicios_Opciones_Raro().Video_Existe()) Servicios_Opciones_Raro().Video_Fuente_Captura();
      // The first filling of the page ends with the frame rate.
      ignoraCambiosVideo = false;
      return true;
    }
    default: return false;
  }
  if (codigo == 60) CreaVideoOpciones();
  TextoDeListaVideo(codigo, value);
  return true;
}

bool Modifica_Campo_Global_Raro_Video(int codigo, TValCampo& value) {
  if (ignoraCambiosVideo) return true;
  Switch_Video(false);
  const int n = TruncaEntero(value.number);
  switch (codigo) {
    case 60: Config->Capturadora_Video = n; break;
    case 61: Config->Canal_capturadora_Audio = n < 0 ? 0 : n; break;
    case 62: Config->Capturadora_Audio = n; break;
    case 63: Config->Codec_video = n; break;
    case 64: Config->Codec_audio = n; break;
    case 65:
      if (n >= 0 && n < 3) Config->Modo_compresion = kModosVideo[n];
      break;
    case 66: Config->Calidad_video = static_cast<float>(std::strtod(value.text.c_str(), nullptr)); break;
    case 67: previewVideoActiva = value.number != 0; break;
    case 68:
      Config->Frame_rate = n;
      if (static_cast<int>(Config->Frame_rate) < 1) Config->Frame_rate = 15;
      break;
    default: return false;
  }
  Carrega_Video(previewVideoActiva);
  return true;
}

bool Campo_Global_Editable_Raro_Video(int codigo) {
  if (codigo == 61) return canalVideoEditable;
  if (codigo == 63 || codigo == 64 || codigo == 66) return compressioEditable;
  return true;
}

void Tanca_Video() {
  TServiciosOpcionesRaro& s = Servicios_Opciones_Raro();
  s.Video_Ventana(false);
  previewVideoActiva = false;
  if (s.Video_Existe()) {
    EsperaSeleccionVideo();
    s.Video_Preview(false);
    s.Video_Destruye();
  }
}

void Switch_Video(bool on) {
  if (Servicios_Opciones_Raro().Video_Existe()) Servicios_Opciones_Raro().Video_Preview(on);
}

void Carrega_Video(bool show) {
  Servicios_Opciones_Raro().Video_Ventana(show);
  EsperaSeleccionVideo();
  Switch_Video(previewVideoActiva);
}

void Enable_Canal_Video(bool on) { canalVideoEditable = on; }
void Enable_Compressio(bool on) { compressioEditable = on; }
bool Get_PreviewVideoActiva() { return previewVideoActiva; }
void Set_PreviewVideoActiva(bool on) { previewVideoActiva = on; }

void Reinicia_Pagina_Video() {
  previewVideoActiva = false;
  canalVideoEditable = true;
  compressioEditable = true;
  ignoraCambiosVideo = true;
}
