#pragma once

#include <QString>

// The installed program checked from its own folder, as a package's tests run it
// (`brevantix --verificar-instalacao FOLDER`, OpcoesLinhaComandos::VerificarInstalacao): in each
// of the four languages it starts as a user's first start does, opens the example budget, prints
// its articles' listing to a PDF in FOLDER (<language>.pdf) and opens its help. Every question is
// answered as Cancel answers it and counts as a fault; what it found is printed, a line a
// language. Its settings and data folder are kept in FOLDER and it hands nothing to the desktop:
// the running user's folders stay as they were.
namespace VerificacaoInstalacao {

// 0 when every language passed, 1 otherwise.
int Executa(const QString &pasta);

} // namespace VerificacaoInstalacao
