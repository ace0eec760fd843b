#pragma once

#include <QString>

#include <functional>

class QDrag;
class QMimeData;
class QWidget;

// A drag from a docked picker onto the composition panel. The drag names the picker and nothing
// else: the items it adds are the picker's marks when it is dropped, which the picker hands to the
// panel itself (its Ok_Click).
namespace ArrastoSeletor {

// The MIME type of the drag; its data is the picker's form name.
QString TipoMime();

// Starts the drag from the picker's grid and returns when it was dropped or given up.
void Arrasta(QWidget &origem, const QString &picker);

// The docked picker a drag comes from; empty when the data names none.
QString SeletorArrastado(const QMimeData *dados);

// What runs a drag in place of the platform's drag loop (tests drive the drop themselves); an
// empty function puts the platform's loop back.
void DefineExecucao(std::function<void(QDrag &)> execucao);

} // namespace ArrastoSeletor
