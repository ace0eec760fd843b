#pragma once

#include <QDate>
#include <QString>

// The firms the server benchmark measures, each made in files by the program's own creators: the
// same rows go to the server afterwards (CopiaServidor).
namespace DadosServidor {

constexpr int Obras = 500;
constexpr int Documentos = 200000;
constexpr int Fornecedores = 500;
constexpr qint64 FornecedorMedido = 17;
constexpr int Funcionarios = 300;
inline const QDate MesRegisto{2024, 8, 1};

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

} // namespace DadosServidor
