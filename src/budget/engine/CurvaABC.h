#pragma once

// The budget's cost ranked by resource: every resource the budget really uses (directly in
// articles and through their activities at any depth) with its quantity used, unit price and
// cost, and every direct-price category the articles use with its total, most expensive first.
// The cumulative share of the total cost puts each row in class A (the first 80 %), B (the next
// 15 %) or C (the rest). Read from the current mode's tables (RO… while re-budgeting); group
// names always from Grupos.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <vector>

class CurvaABC
{
public:
    enum class Classe { Nenhuma, A, B, C };

    struct Linha
    {
        qint64 id = 0;
        bool precoDirecto = false; // a direct-price category, not a resource
        qint64 grupo = 0;          // the resource's group ID
        QString nomeGrupo, nome, unidade, data;
        int tipo = -1; // Recursos.Tipo; -1 for a direct-price row
        double quantidade = 0;    // used by the budget (resources)
        double precoUnitario = 0; // escudos (resources)
        double custo = 0;         // escudos, never rounded
        Classe classe = Classe::Nenhuma;
    };

    // The rows of the open budget, sorted and classed. The layer's error goes to the caller.
    static CurvaABC Le(db::Database &orcamento, TabelasOrcamento::Conjunto conjunto);

    // Largest cost first; equal costs by name (case ignored), then by ID, so that every load
    // lists them alike.
    static void Ordena(std::vector<Linha> &linhas);
    // Classes rows already sorted by their share of total (escudos). The row that carries the
    // running share past 80 % is already B, past 95 % already C; a share of exactly 80 % or 95 %
    // keeps the class. A zero total classes nothing.
    static void Classifica(std::vector<Linha> &linhas, double total);

    const std::vector<Linha> &Linhas() const { return m_linhas; }
    // The sum of every row's cost, escudos, unrounded: the shares the classes come from.
    double Total() const { return m_total; }
    // A row's cost as shown, in the display currency, and the total the window shows beside the
    // rows: the sum of their costs as shown, added in whole units of the last decimal, so that the
    // rows on the screen add up to it to the cent.
    static double CustoMostrado(const Linha &linha);
    double TotalMostrado() const;
    // The direct prices of articles that name no category (quantity x price, escudos): part of
    // the budget's direct cost that no row of the curve holds, which its window says.
    double SemCategoria() const { return m_semCategoria; }
    // Rows in class A, and rows with a class.
    int NRegistos() const { return m_nRegistos; }
    int NRegistosTotais() const { return m_nRegistosTotais; }
    const std::vector<MotorPrecos::Ciclo> &Ciclos() const { return m_ciclos; }

private:
    void Conta();

    std::vector<Linha> m_linhas;
    double m_total = 0;
    double m_semCategoria = 0;
    int m_nRegistos = 0;
    int m_nRegistosTotais = 0;
    std::vector<MotorPrecos::Ciclo> m_ciclos;
};
