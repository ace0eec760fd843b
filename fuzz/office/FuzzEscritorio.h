#pragma once

// The readers of files other programs write, fed raw bytes: plan files (with the look-ahead lines
// the weekly plans take from them) and the parts of a word-processing text (merged into a
// document, and brought into the text editor). Each reads its input or refuses it, never crashes,
// reads out of bounds or loops for ever; a plan that opens takes a new task, a resource and a save
// and reads back; a workbook gives a sheet or refuses with its own error, within its caps. The
// fuzz targets and the corpus replay test share these entries.
#include "planning/weeklyplan/ImportacaoAntevisao.h"
#include "platform/office/DocxMerge.h"
#include "platform/office/DocxPackage.h"
#include "platform/office/DocxTextBridge.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace fuzzescritorio {

inline QByteArray bytesDe(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString caminhoDoProcesso(const char *nome)
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("brevantix-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(nome)));
}

inline void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A plan file.
inline int fuzzPlano(const std::uint8_t *data, std::size_t size)
{
    const QString caminho = caminhoDoProcesso("plano.xml");
    escreve(caminho, bytesDe(data, size));
    office::ProjectPlan plano;
    if (plano.open(caminho) == office::PlanOpen::Opened) {
        const QList<office::PlanTask> tarefas = plano.tasks();
        for (const office::PlanTask &t : tarefas) {
            t.predecessorsText();
            t.successorsText();
            t.resourceNamesText();
            t.outlineChildren();
            t.workIntervals();
            t.notes();
        }
        plano.resources();
        plano.rescheduledFinish(QDate(2026, 3, 2));
        planosemanal::LinhasAntecipacao(plano, QDate(2026, 3, 2), 60);
        const office::PlanTask nova = plano.insertTaskBefore(1, QStringLiteral("Nova"), tarefas.isEmpty() ? 1 : tarefas.first().levelForNewTask());
        const qint64 recurso = plano.addResource(QStringLiteral("Grua"), QStringLiteral("e"));
        if (nova.isValid() && recurso >= 0)
            plano.assign(nova, recurso);
        if (plano.save()) {
            office::ProjectPlan relido;
            if (relido.open(caminho) != office::PlanOpen::Opened)
                __builtin_trap(); // what was saved must read again
        }
    }
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral(".bak"));
    return 0;
}

// The parts of a word-processing text, between NUL bytes: its body, styles, numbering and the
// body's relationships.
inline int fuzzDocx(const std::uint8_t *data, std::size_t size)
{
    static const char *const nomes[] = {"word/document.xml", "word/styles.xml", "word/numbering.xml", "word/_rels/document.xml.rels"};
    const QByteArray bytes = bytesDe(data, size);
    office::DocxPackage texto;
    qsizetype inicio = 0;
    for (const char *nome : nomes) {
        const qsizetype nul = bytes.indexOf('\0', inicio);
        texto.setPart(QString::fromLatin1(nome), bytes.mid(inicio, nul < 0 ? -1 : nul - inicio));
        if (nul < 0)
            break;
        inicio = nul + 1;
    }
    office::WordDocument documento;
    documento.typeText(QStringLiteral("Antes\r\n"));
    office::DocxMerge::insert(documento, texto);
    office::DocxMerge::insert(documento, texto);
    const QString saida = caminhoDoProcesso("saida.docx");
    const QString caminho = caminhoDoProcesso("texto.docx");
    if (!documento.save(saida) || !office::DocxPackage::open(saida))
        __builtin_trap(); // a merged document is always written whole
    if (texto.save(caminho)) {
        QTextDocument editor;
        if (office::DocxTextBridge::load(caminho, editor).ok)
            office::DocxTextBridge::save(editor, caminho, caminho);
    }
    QFile::remove(saida);
    QFile::remove(caminho);
    return 0;
}

inline int fuzzLivro(const std::uint8_t *data, std::size_t size)
{
    office::ReadOptions opcoes;
    opcoes.maxRows = 5000;
    opcoes.maxPartBytes = 8 * 1024 * 1024;
    try {
        const office::Sheet folha = office::readFirstSheet(bytesDe(data, size), opcoes);
        for (int r = 1; r <= folha.lastRow() && r <= 50; ++r)
            for (int c = 1; c <= 4; ++c) {
                folha.cell(r, c).asText();
                folha.cell(r, c).asNumber();
            }
    } catch (const office::WorkbookError &) {
    }
    return 0;
}

} // namespace fuzzescritorio
