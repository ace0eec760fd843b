#pragma once

// How the composition editors open a picker and take its choice: the picker is opened by name,
// run modally with the members the editor gives it, and its marks read back in marking order.
// An item picked in the price database gets its budget ID through a copy by name, inside the
// caller's transaction, so that the copy and the link the caller makes commit together.

#include "budget/engine/MotorPrecos.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

class QWidget;

namespace EscolhaSeletor {

struct Item
{
    qint64 id = 0; // in the database the picker showed when it closed
    int tipo = 0;
    qint64 grupo = 0;
    QString nome, unidade, data;
    double preco = 0; // a resource's stored unit price, escudos
};

struct Escolha
{
    std::vector<Item> itens; // empty: cancelled or nothing marked
    bool daBaseDados = false; // the IDs belong to the price database
};

// Runs the picker (frmInserirRecursos or frmInserirActividades) with those members; an empty
// choice when it is not part of the program.
Escolha Abre(const QString &picker, const QVariantMap &membros);

// The budget ID for an item: its own, or that of the budget's row of its name, copied from the
// price database when the budget has none (into the set's tables). Throws the layer's error, or
// CopiaBaseDados::CicloNaBaseDados.
qint64 IdNoOrcamento(const Item &item, bool actividade, bool daBaseDados, TabelasOrcamento::Conjunto conjunto);

// Tells the user why a copy from the price database stopped: its loop, or the failed write.
void MostraFalhaCopia(const char *janela, const std::exception &erro);

} // namespace EscolhaSeletor
