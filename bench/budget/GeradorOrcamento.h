#pragma once

#include "platform/db/Database.h"

#include <QString>

// A large, realistic budget made with the program's own creators, for the benchmarks: 10,000
// articles in chapters, 2,000 activities nested up to four levels deep that share their
// sub-activities, 5,000 resources of every type, direct prices on a tenth of the articles. The
// same seed always gives the same budget.
namespace GeradorOrcamento {

struct Dimensoes
{
    int artigos = 10000;
    int artigosPorCapitulo = 50;
    int actividades = 2000;
    int recursos = 5000;
};

// Makes the budget at caminhoOrcamento and its price database at caminhoBaseDados (neither may
// exist). The globals are left as they were.
void Gera(const QString &caminhoOrcamento, const QString &caminhoBaseDados, const Dimensoes &d = {});

// Makes a price database at caminhoBaseDados (which may not exist) with the budget's kind of
// groups, resources and four levels of shared activities.
void GeraBaseDados(const QString &caminhoBaseDados, int actividades = 20000, int recursos = 10000);

// A generated budget open in the globals (DbOrcamento, CaminhoOrcamento) while the object lives;
// the budget open before comes back afterwards.
class OrcamentoAberto
{
public:
    explicit OrcamentoAberto(const QString &caminho);
    ~OrcamentoAberto();
    OrcamentoAberto(const OrcamentoAberto &) = delete;
    OrcamentoAberto &operator=(const OrcamentoAberto &) = delete;

private:
    db::Database m_antes;
    QString m_caminhoAntes;
};

} // namespace GeradorOrcamento
