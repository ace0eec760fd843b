#pragma once

#include "common/gravacao/MensagemGravacao.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace ui {
class FlexGrid;
}

// Row handling shared by the list editors whose grid holds one record per row under one header.
namespace ListasGrelha {

// Appends a row holding celulas and makes its cell in coluna current, at the top of the grid.
void AcrescentaLinha(ui::FlexGrid &grelha, const std::vector<QString> &celulas, int coluna);
// Removes a data row (the header stays); false for the header or past the last row.
bool RetiraLinha(ui::FlexGrid &grelha, int linha);
// A tip over the data cells of coluna: the text texto gives for the cell's row (an activity's
// whole text over the name it was cut from), at most DicaMaxima characters; none where it gives
// an empty one. The grid owns what shows it.
constexpr qsizetype DicaMaxima = 4000;
void DicaColuna(ui::FlexGrid &grelha, int coluna, std::function<QString(int linha)> texto);
// Fits a row to its text in coluna, wrapped at the column's width, plus 100 twips.
void AjustaAlturaLinha(ui::FlexGrid &grelha, QLabel &label, int coluna, int linha);
// The first showing of a list: the general font, the caption, the main window's place and size.
void PrimeiraApresentacao(QWidget &janela, int textoTitulo);
// A budget list's write that cannot start: with the budget locked, read-only or not open the
// user is told so and the answer is true.
bool RecusaOrcamentoBloqueado();
// A budget list's write that failed: the locked budget's message or the failed one.
void AvisaFalhaOrcamento(const QString &janela, const std::exception &erro);

// A row's save the shared save did not do (another user changed the field meanwhile, or the
// record is gone), thrown out of a command's loop so that the rows it wrote are undone with it.
struct GravacaoRecusada : std::exception
{
    GravacaoRecusada(db::SaveResult r, std::vector<MensagemGravacao::Campo> c) : resultado(std::move(r)), campos(std::move(c)) {}
    const char *what() const noexcept override { return "another user changed or removed the record"; }
    db::SaveResult resultado;
    std::vector<MensagemGravacao::Campo> campos; // the fields saved, as the user reads them
};
// The record id of tabela as a list read it, for the shared save. A number the list read as 0 may
// be stored as none (both read as 0): either still counts as what the list read.
db::LoadedRecord RegistoLido(const QString &tabela, qint64 id, const std::vector<std::pair<QString, db::Value>> &lidos);

// Tells the user why a refused save was not done, with the one message, and answers true; false
// for any other error, which the caller reports its own way.
bool AvisaRecusa(const std::exception &erro);

} // namespace ListasGrelha
