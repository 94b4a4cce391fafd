#pragma once
// TCommPDA: the link to a handheld device connected to the computer. The
// handheld synchronisation service it needs has no counterpart on this
// system: every transfer fails with "not available on this system".

class TStringErr;
class TStringNomFitx;

// Where on the handheld a file goes: the given destination path, or the
// folder of its kind.
enum EDirPDA : int {
  eDirPDA_Destino = 0,
  eDirPDA_Datos = 1,
  eDirPDA_Mapas = 2,
  eDirPDA_Polares = 4,
};

class TCommPDA {
 public:
  // Sends file to the handheld (destination used with eDirPDA_Destino);
  // false with the reason in err.
  static bool Envia_PDA_Proc(const TStringNomFitx& file, const TStringNomFitx* destination, EDirPDA dir,
                             TStringErr& err, bool flag);
};
