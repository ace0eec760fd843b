#pragma once

#include <QString>

class ChildWindow;

// Registers the supplier windows with the window registry.
void registerSupplierWindows();

// Whether the suppliers by speciality (frmControleListaFornecEspec) offer to mail a consultation to
// the suppliers they list.
enum class EnvioEspecialidades { ComEnvio, SemEnvio };
void PreparaEspecialidades(ChildWindow &janela, EnvioEspecialidades envio);

// Opens a supplier's detail or editor window (forma) modally, a new one each time, on the
// supplier code or ID (0: a referenced supplier not written yet) with that caption (none when
// null); the code or ID it ended on. When the window is not part of the program the user is told
// and codigo comes back.
qint64 AbreFichaFornecedor(const QString &forma, qint64 codigo, const QString &titulo);
