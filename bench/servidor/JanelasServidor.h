#pragma once

#include <QString>
#include <QStringList>

// The firm's windows with its databases on a server behind a delaying relay (Retransmissor), the
// firm made there by the program's first start: the start, every window the menus open on the
// firm's databases and a save in three editors, each in a fresh process of the program, cold (the
// first after the start) and warm (again), over several links, beside their targets and the
// machine's load. Run by bench_servidor --janelas FIRM (see FirmaServidorBench.cpp).
namespace JanelasServidor {

// The program's data folder is pastaDados, the run's own.
int Corre(const QStringList &argumentos, const QString &pastaDados);

} // namespace JanelasServidor
