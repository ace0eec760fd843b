#pragma once

// What the work-plan memorandum's tests hand it: a plan's task with the dates and length they all
// share, and a destination that keeps the documents it writes, to be read back as files.

#include "planning/memorandum/MemoriaDescritiva.h"
#include "platform/office/WordDocument.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace planomemoria {

inline memorandum::TarefaMD tarefa(int id, const char *nome, int nivel, const char *pai, double fase = 0)
{
    memorandum::TarefaMD t;
    t.vazia = false;
    t.id = id;
    t.nome = QString::fromUtf8(nome);
    t.nivel = nivel;
    t.nomePai = QString::fromUtf8(pai);
    t.fase = fase;
    t.duracao = 2400;
    t.inicio = QDateTime(QDate(2025, 3, 3), QTime(8, 0));
    t.fim = QDateTime(QDate(2025, 3, 7), QTime(17, 0));
    return t;
}

class DocumentosGuardados final : public memorandum::DestinoDocumentos
{
public:
    office::WordDocument &novoDocumento() override
    {
        documentos.push_back(std::make_unique<office::WordDocument>());
        return *documentos.back();
    }
    std::vector<std::unique_ptr<office::WordDocument>> documentos;
};

} // namespace planomemoria
