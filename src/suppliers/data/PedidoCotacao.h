#pragma once

// A request for quotation: the draft for the user's mail program built from the addresses
// chosen in the supplier selector, and what the selector hands back to the window that opened
// it (one line per address asked, their count and the specialty).

#include "mail/RascunhoCorreio.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace PedidoCotacao {

struct Endereco
{
    QString nome;
    QString email;
};

struct Pedido
{
    bool consultaDeObra = false; // for a purchase of the current work
    QString nomeObra;            // that work's name
    QStringList anexos;          // the purchase's documents (full paths)
    QString orcamentoNome;       // a budget in tender phase: its name and locality
    QString orcamentoLocalidade;
    QString emailUtilizador;     // the user's own address
    QDate hoje;
};

// The draft to the addresses: one address goes in To; several go in Bcc with the user's own
// address in To. Blank addresses are never asked.
RascunhoCorreio Rascunho(const Pedido &pedido, const std::vector<Endereco> &enderecos);

// The deadline the request asks the proposals for: a week on, as "04/janeiro" (the day, "/" and
// the month's name in the interface language).
QString Prazo(const QDate &hoje);

struct LinhaConsulta
{
    QString nome;  // the supplier
    QString email; // the address asked
    QString data;  // the request's date as shown
    // "name (address)", as the registers keep the supplier.
    QString fornecedor() const;
};

struct ResultadoConsulta
{
    std::vector<LinhaConsulta> linhas;
    QString especialidade; // group and name of the first specialty ticked, joined by " - "
    int count() const { return int(linhas.size()); }
    // The lines as a block of cells: supplier, TAB, date; lines joined by CR LF.
    QString bloco() const;
    void limpa() { *this = ResultadoConsulta(); }
};

// The hand-over of the last request: the opener empties it before showing the selector and
// reads it once the selector has closed.
ResultadoConsulta &Resultado();

} // namespace PedidoCotacao
