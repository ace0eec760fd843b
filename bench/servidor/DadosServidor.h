#pragma once

#include <QDate>
#include <QString>

namespace db {
class Database;
}

// The firms the server benchmark measures, each made in files by the program's own creators: the
// same rows go to the server afterwards (CopiaServidor).
namespace DadosServidor {

constexpr int Obras = 500;
constexpr int Documentos = 200000;
constexpr int Fornecedores = 500;
constexpr qint64 FornecedorMedido = 17;
constexpr int Funcionarios = 300;
inline const QDate MesRegisto{2024, 8, 1};

// How large a generated firm is: the full one, or a smaller one for quick runs (--pequena).
struct Tamanho
{
    int obras;
    int documentos;
};
inline constexpr Tamanho Completa{Obras, Documentos};
inline constexpr Tamanho Pequena{50, 20000};

// The cost-control database at caminho with its example work copied to obras works (every row that
// names the work, under a code of its own); answers what grew.
QString CresceObras(const QString &caminho, int obras);
// Adds to the cost-control database base (making the ledger's tables it lacks) t.documentos supplier
// documents of Fornecedores suppliers numbered after its own, one or two payment lines for two
// documents in three, one payment in twenty cancelled.
void JuntaRazao(db::Database &base, const Tamanho &t);

// The example firm a first start makes, in pastaControlo, with its one work copied to Obras works
// (every row of the cost-control database that names the work, under a code of its own); answers
// the example work's code.
QString FirmaExemplo500Obras(const QString &pastaControlo, const QString &pastaObras);
// A firm's cost-control database at caminho holding Documentos supplier documents of Fornecedores
// suppliers, one or two payment lines for two documents in three, one payment in twenty cancelled.
void Razao(const QString &caminho);
// A personnel database at caminho: Funcionarios employees with five years of day records on 60
// sites up to MesRegisto's month.
void Pessoal(const QString &caminho);
// The same employees and days added to the personnel database base, after the employees it holds.
void JuntaPessoal(db::Database &base);

} // namespace DadosServidor
