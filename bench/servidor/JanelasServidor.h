#pragma once

#include <QString>
#include <QStringList>

// The firm's windows with its databases on a server behind a delaying relay (Retransmissor): the
// start, every window the menus open on the firm's databases and a save in three editors, each
// cold (on a new connection) and warm, at several round trips. Run by bench_servidor --janelas
// FIRM (see FirmaServidorBench.cpp).
namespace JanelasServidor {

// The program's data folder is pastaDados, the run's own.
int Corre(const QStringList &argumentos, const QString &pastaDados);

} // namespace JanelasServidor
