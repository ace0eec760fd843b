/*
 * Builds the grid window that the grid tests drive and the helpers that send it keys, clicks,
 * moves and wheel turns. The window records each write, refresh and wheel call, and starts with
 * numbered sample rows. With ligadaAoOrcamento set, Actualizar fills the grid from the Artigos
 * table and GravaCelula writes back to it; otherwise the base class handles the write. The helpers
 * in grelhateste send events directly, and several end with processa so that queued work is done
 * before the test looks.
 */
#include "GrelhaJanelaTeste.h"
#include "support/Fixture.h"

#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

// Row 0 holds the headings, hence linhas + 1. Quantities are r * 10 + 2, so row 1 shows 12 and row
// 2 shows 22, and a value tells which row it came from.
frmGrelhaTeste::frmGrelhaTeste(int linhas)
    : JanelaGrelha(QStringLiteral("frmGrelhaTeste"))
{
    resize(600, 400);
    MSFG->setGeometry(2, 2, 560, 300);
    MSFG->setCols(4);
    MSFG->setRows(linhas + 1);
    MSFG->setColWidth(0, 600);
    MSFG->setColWidth(1, 3000);
    MSFG->setColWidth(2, 1200);
    MSFG->setColWidth(3, 900);
    MSFG->setColAlignment(2, ui::FlexGrid::flexAlignRightBottom);
    const QStringList titulos = {"ID", "Descrição", "Quantidade", "Un."};
    for (int c = 0; c < 4; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    for (int r = 1; r <= linhas; ++r) {
        MSFG->setTextMatrix(r, 0, QString::number(r));
        MSFG->setTextMatrix(r, 1, QStringLiteral("Artigo %1").arg(r));
        MSFG->setTextMatrix(r, 2, QString::number(r * 10 + 2));
        MSFG->setTextMatrix(r, 3, QStringLiteral("m2"));
    }
    defineColunasEditaveis(1, 3);
}

void frmGrelhaTeste::defineColunasEditaveis(int primeira, int ultima, int extra1, int extra2)
{
    PrimeiraColunaEditavel = primeira;
    UltimaColunaEditavel = ultima;
    ColunaExtra1 = extra1;
    ColunaExtra2 = extra2;
}

void frmGrelhaTeste::MouseWheel(int keys, int rotation, int x, int y)
{
    ++rodas;
    JanelaGrelha::MouseWheel(keys, rotation, x, y);
}

void frmGrelhaTeste::Form_Resize()
{
    DesenhaMoldura();
}

// The call is counted even when the window is not bound to the table. Otherwise the current cell
// is saved first, since cutting the grid down to its heading row loses it.
void frmGrelhaTeste::Actualizar()
{
    ++actualizacoes;
    if (!ligadaAoOrcamento)
        return;
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    ACarregarGrelha = true;
    db::Recordset artigos = DbOrcamento.openRecordset(
        QStringLiteral("SELECT ID, Descricao, Quantidade FROM Artigos ORDER BY Ordem, ID"));
    MSFG->setRows(1);
    for (; !artigos.eof(); artigos.moveNext()) {
        MSFG->AddItem(artigos.value(0).toText() + QLatin1Char('\t') + artigos.value(1).toText() + QLatin1Char('\t')
                      + QString::number(artigos.value(2).toDouble()));
    }
    ACarregarGrelha = false;
    // The table may have fewer rows than before, so the row is restored only if it still exists;
    // the number of columns does not change.
    if (linha < MSFG->Rows())
        MSFG->setRow(linha);
    MSFG->setCol(coluna);
    DesenhaMoldura();
}

// The attempt is recorded before anything can fail, so gravadas also holds writes that return
// false.
bool frmGrelhaTeste::GravaCelula(int linha, int coluna, const QString &texto)
{
    gravadas.push_back({linha, coluna, texto});
    if (!ligadaAoOrcamento)
        return JanelaGrelha::GravaCelula(linha, coluna, texto);

    const QString campo = coluna == 1 ? QStringLiteral("Descricao") : QStringLiteral("Quantidade");
    // Column 0 holds the ID that finds the record, so its text must stay the row's number. If the
    // record is gone, the cell keeps its old text.
    db::Recordset registo = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM Artigos WHERE ID = ?"),
                                                      {db::Value(MSFG->TextMatrix(linha, 0).toLongLong())});
    if (registo.eof())
        return false;
    MSFG->setTextMatrix(linha, coluna, texto);
    registo.edit();
    // Runs before setValue, while the record still holds the stored value that an undo needs.
    FuncoesPublicas::RegistarAnular(DbOrcamento.path(), QStringLiteral("Artigos"), registo, objectName(), linha,
                                    coluna, texto);
    if (coluna == 1)
        registo.setValue(campo, texto);
    else
        registo.setValue(campo, texto.toDouble());
    registo.update(fixtureDoor());
    return true;
}

namespace grelhateste {

void mostra(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    processa();
}

// Handling one event can queue others, such as focus changes, so three passes are made.
void processa()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The press can open or close the box and move the focus, so without a fixed alvo the release goes
// to whichever widget has the focus by then. With no target at all nothing is sent.
void tecla(Qt::Key key, Qt::KeyboardModifiers modificadores, const QString &texto, QWidget *alvo)
{
    QWidget *destino = alvo ? alvo : QApplication::focusWidget();
    if (!destino)
        return;
    QKeyEvent prime(QEvent::KeyPress, key, modificadores, texto);
    QApplication::sendEvent(destino, &prime);
    QWidget *largar = alvo ? alvo : QApplication::focusWidget();
    if (largar) {
        QKeyEvent solta(QEvent::KeyRelease, key, modificadores, texto);
        QApplication::sendEvent(largar, &solta);
    }
    processa();
}

// Qt's letter keys have the codes of the capitals, so a is sent as Key_A with the text a, while 7
// keeps its own code.
void escreve(QChar caracter, QWidget *alvo)
{
    const QChar maiuscula = caracter.toUpper();
    Qt::Key key = Qt::Key(maiuscula.unicode());
    tecla(key, Qt::NoModifier, QString(caracter), alvo);
}

// cellRect counts from the grid's corner and mouse events from the viewport's, so the viewport's
// offset is subtracted before the event is sent.
void clicaCelula(ui::FlexGrid &grelha, int linha, int coluna, Qt::MouseButton botao, Qt::KeyboardModifiers modificadores)
{
    const QRect celula = grelha.cellRect(linha, coluna);
    const QPoint ponto = celula.center() - grelha.viewport()->geometry().topLeft();
    const QPointF global = grelha.viewport()->mapToGlobal(QPointF(ponto));
    QMouseEvent prime(QEvent::MouseButtonPress, QPointF(ponto), global, botao, botao, modificadores);
    QApplication::sendEvent(grelha.viewport(), &prime);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), global, botao, Qt::NoButton, modificadores);
    QApplication::sendEvent(grelha.viewport(), &solta);
    processa();
}

void moveSobreCelula(ui::FlexGrid &grelha, int linha, int coluna)
{
    const QRect celula = grelha.cellRect(linha, coluna);
    const QPoint ponto = celula.center() - grelha.viewport()->geometry().topLeft();
    const QPointF global = grelha.viewport()->mapToGlobal(QPointF(ponto));
    QMouseEvent move(QEvent::MouseMove, QPointF(ponto), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grelha.viewport(), &move);
}

// The rotation travels as the vertical angle delta, with no pixel delta. Queued work is not run
// here, so the caller does that if it needs the result.
void roda(QWidget &alvo, const QPoint &pontoLocal, int rotacao)
{
    const QPointF global = alvo.mapToGlobal(QPointF(pontoLocal));
    QWheelEvent evento(QPointF(pontoLocal), global, QPoint(), QPoint(0, rotacao), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(&alvo, &evento);
}

} // namespace grelhateste
