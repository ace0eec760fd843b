#pragma once

// The monthly result of a site: per month, from the site's first month of activity to its last,
// the credits (client invoicing without VAT) and debits (supplier invoices without VAT, direct
// labour, equipment and the indirect cost charged on the credits), cumulated, under the deferral
// windows; and the documents behind one month. No widget: the monthly window, its month list and
// the site charts all take their figures from here.

#include "common/MensagensUtilizador.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {
class Database;
class RowReader;
struct AheadRead;
}

namespace ResultadosMensais {

// A span of whole days, both ends included.
struct Janela
{
    QDate inicio;
    QDate fim;
    bool contem(const QDate &dia) const { return dia.isValid() && inicio <= dia && dia <= fim; }
};

// The deferral window of a month for that many days: from its first day plus dias to the day
// before the same date a calendar month later.
Janela JanelaDiferimento(const QDate &mes, int dias);

// The deferral days the monthly windows take: a typed answer read as a number and rounded half
// to even; nothing unless it lies in 0 to 25.
std::optional<int> LeDiferimento(const QString &texto);

// Asks, through pede (the prompt and the value it offers; nothing when cancelled), the client and
// then the supplier deferral days, each prompt offering the value in force; an answer
// LeDiferimento refuses, or a cancel, keeps that value.
using PerguntaDias = std::function<std::optional<QString>(const QString &pergunta, const QString &valor)>;
void PedeDiferimentos(int &dc, int &df, const PerguntaDias &pede);
// The caption the monthly windows show of the deferral days in force.
QString TextoDiferimento(int dc, int df);

// One client document line as a client source gives it.
struct LinhaCliente
{
    qint64 id = 0;
    QString referencia; // the outside posting's id, as that program shows it; empty for the own lines
    qint64 fatura = 0;
    QString tipo;
    QString cliente;
    QString nomeCliente;
    QString obra;
    QString descricao;
    QDateTime data; // the day and time as stored, in no zone (db::RowReader::toStoredDateTime)
    double valor = 0; // without VAT, as it counts in the credits
    double iva = 0;
    // Its description names an advance, said by a source that keeps no description (LinhasSemTextos).
    bool nomeiaAdiantamento = false;
};

// The texts of a column numbered in the order they first come, each stored form turned into a
// text once and each text numbered once: a hundred thousand lines name a few hundred works, types
// and clients, most often the one just read.
class TextosNumerados
{
public:
    // The number of column coluna's text in the row read.
    std::uint32_t numero(const db::RowReader &r, int coluna);
    std::uint32_t numero(const QString &texto);
    const QString &texto(std::uint32_t numero) const { return m_textos[numero]; }
    std::size_t tamanho() const { return m_textos.size(); }
    // The texts by their numbers, for the caller to keep.
    std::vector<QString> textos() && { return std::move(m_textos); }

private:
    std::string m_guardado;
    std::unordered_map<std::string, std::uint32_t> m_porGuardado;
    QHash<QString, std::uint32_t> m_porTexto;
    std::vector<QString> m_textos;
    std::uint32_t m_ultimo = 0;
};

// The client lines of every site summed by site and document (its client, type, number and year),
// with no names or descriptions kept: what the all-works totals need, in no set order. The lines of
// one document and site may come in several sums, and each sum's lines are of its first day's year.
// A sum names its site, type and client by their places in the lists of texts, each text once:
// hundreds of thousands of sums name a few hundred.
struct SomasClientes
{
    struct Soma
    {
        qint64 fatura = 0;
        double valor = 0;                // the lines' sum, as they count in the credits
        QDate primeiroDia;               // of its first line
        std::uint32_t obra = 0;          // in obras
        std::uint32_t tipo = 0;          // in tipos
        std::uint32_t cliente = 0;       // in clientes, as the lines name it
        bool nomeiaAdiantamento = false; // one of its lines names an advance (CreditosObra::NomeiaAdiantamento)
        // The sum of several of the site's documents none of which can be an advance: no advance
        // row names its number and no line of that number names an advance. It names no
        // document (fatura, tipo and cliente are 0), and a reader asks no mark of it.
        bool semAdiantamentos = false;
    };
    std::vector<QString> obras;
    std::vector<QString> tipos;
    std::vector<QString> clientes;
    std::vector<Soma> somas;
    // The sites of every line the source holds, summed or not, each once and in no set order (of
    // the outside postings, every posting that is not a supplier's, as their list of works shows
    // them); by their places in obras. Empty from a source that names no site beyond its sums.
    std::vector<std::uint32_t> obrasComLancamentos;

    // Adds a line's sum, into the last sum when that is of the same site, document and year: a
    // document's lines most often come one after another.
    void Junta(const Soma &s);
};

// The client lines of every site as Linhas gives them, with no texts beyond the site, type and
// client each line names by its place in the lists of texts, each text once: what the firm-wide
// credits by day read of a million lines. Taken stably by day, the lines are in the order of
// Linhas.
struct LinhasNumeradas
{
    struct Linha
    {
        qint64 fatura = 0;
        double valor = 0; // as it counts in the credits
        QDate dia;
        std::uint32_t obra = 0;          // in obras
        std::uint32_t tipo = 0;          // in tipos
        std::uint32_t cliente = 0;       // in clientes
        bool nomeiaAdiantamento = false; // its description names an advance (CreditosObra::NomeiaAdiantamento)
    };
    std::vector<QString> obras;
    std::vector<QString> tipos;
    std::vector<QString> clientes;
    std::vector<Linha> linhas;
};

// Where the client invoicing of a site comes from. The own commercial tables are one source; the
// outside program's postings plug in behind the same interface.
class FonteClientes
{
public:
    virtual ~FonteClientes() = default;
    // The lines of the site (every site when obra is empty) whose document is not cancelled,
    // in the order of their dates, then of their IDs; a line with no amount is left out.
    virtual std::vector<LinhaCliente> Linhas(const db::Database &base, const QString &obra) const = 0;
    // The lines Linhas gives of each of several sites (at least one), in the order of obras, in
    // as few reads as the source can. A source with nothing cheaper gives each site's Linhas.
    virtual std::vector<std::vector<LinhaCliente>> LinhasDe(const db::Database &base, const QStringList &obras) const;
    // The lines Linhas gives of every site, summed per site and document in one aggregate read;
    // a source may sum the documents that cannot be advances per site alone (semAdiantamentos).
    virtual SomasClientes Somas(const db::Database &base) const = 0;
    // The reads Somas makes of the database, as it makes them, for a load that says its reads
    // ahead (Database::readAhead); none where the source reads its lines elsewhere.
    virtual std::vector<db::AheadRead> LeiturasSomas(const db::Database &base) const;
    // The reads Linhas makes of every site on a server, in the same terms.
    virtual std::vector<db::AheadRead> LeiturasLinhas(const db::Database &base) const;
    // The reads LinhasDe makes of those sites on a server, in the same terms.
    virtual std::vector<db::AheadRead> LeiturasLinhasDe(const db::Database &base, const QStringList &obras) const;
    // The lines Linhas gives, in the same order, with no client names, descriptions or references
    // kept (nomeiaAdiantamento tells what the description said): what the firm-wide sums read of
    // half a million lines. A source with nothing cheaper gives its Linhas.
    virtual std::vector<LinhaCliente> LinhasSemTextos(const db::Database &base, const QString &obra) const
    {
        return Linhas(base, obra);
    }
    // Every site's lines as LinhasSemTextos gives them, numbered. A source with nothing cheaper
    // numbers its LinhasSemTextos.
    virtual LinhasNumeradas Numeradas(const db::Database &base) const;
};

// The client lines of the cost-control database's own documents.
class ClientesProprios final : public FonteClientes
{
public:
    std::vector<LinhaCliente> Linhas(const db::Database &base, const QString &obra) const override;
    std::vector<std::vector<LinhaCliente>> LinhasDe(const db::Database &base, const QStringList &obras) const override;
    SomasClientes Somas(const db::Database &base) const override;
    std::vector<db::AheadRead> LeiturasSomas(const db::Database &base) const override;
    std::vector<db::AheadRead> LeiturasLinhas(const db::Database &base) const override;
    std::vector<db::AheadRead> LeiturasLinhasDe(const db::Database &base, const QStringList &obras) const override;
};

// The client source of a data-source mode: the own tables, or the outside program's source once
// one is registered (the own tables until then).
std::unique_ptr<FonteClientes> Fonte(bool proprias);
void DefineFonteExterna(std::function<std::unique_ptr<FonteClientes>()> fabrica);

struct Mes
{
    QDate primeiroDia;
    Janela clientes;
    Janela fornecedores;
    // Cumulative from the first month.
    double creditos = 0;
    double debitos = 0;
    double maoObraAcumulada = 0;
    // Of this month: differences of the cumulative figures.
    double creditosMes = 0;
    double debitosMes = 0;
    double indiretosMes = 0;
    double maoObra = 0;
    double equipamentos = 0;
};

struct Resultado
{
    bool obraExiste = false;
    // What the window tells of the credits read (CreditosObra::Creditos::Avisos).
    MensagensUtilizador::Mensagens avisos;
    QString custosIndiretos; // as stored
    std::vector<Mes> meses;
    // The labour and equipment of the last month (0 with no months).
    double custoMaoObraTotal = 0;
    double custoEquipamentosTotal = 0;
};

// The months of a site. dc and df are the client and supplier deferral days; hoje bounds the
// start of a site with no client lines. Throws the layer's error when the file cannot be read.
Resultado Calcula(const db::Database &base, const QString &obra, const FonteClientes &fonte, int dc, int df, const QDate &hoje);

// What a month's list asks: the site (empty: every site), the windows of the month and the two
// computed amounts as they count in the total (costs negative).
struct PedidoMes
{
    QString obra;
    Janela clientes;
    Janela fornecedores;
    double indiretos = 0;
    double maoObra = 0;
};

struct Documento
{
    enum class Tipo { Cliente, Correcao, Indiretos, MaoObra, Fornecedor };
    Tipo tipo = Tipo::Cliente;
    QString numero; // empty on corrections and the computed lines
    QDateTime data; // as stored, in no zone; invalid on the computed lines
    QString obra;
    QString entidade;
    QString descricao;
    double valor = 0;
    std::optional<double> iva;
    bool adiantamento = false; // shown apart, outside the total
};

struct DocumentosMes
{
    std::vector<Documento> documentos; // clients, corrections, indirect, labour, suppliers
    double total = 0; // the sum of the amounts as shown, to the cent
};

// The scanned PDF of supplier invoice numero in the folder "FF" of the control folder: "<numero>.pdf"
// when there is one, else the first by name that begins with the number followed by a character
// that is not a digit and ends in ".pdf"; only regular files. Empty when none.
QString PdfFatura(const QString &pastaControlo, const QString &numero);

DocumentosMes Documentos(const db::Database &base, const PedidoMes &pedido, const FonteClientes &fonte);

} // namespace ResultadosMensais
