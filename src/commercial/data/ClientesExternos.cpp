/*
 * Reads the outside program's xbase tables and turns them into clients, sites, accounts and
 * document lines, with amounts in whole cents. The functions open their tables from the firm's
 * folder, look up the columns they need and scan the records, the callback returning true to go on
 * to the next one. Errors leave as exceptions, which Descreve turns into text for the windows.
 * Documents are matched by a key of client, type, number and year, because numbers restart every
 * year; a record stored without a date gets year 0 and is matched without the year.
 */
#include "commercial/data/ClientesExternos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/TabelasExternas.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace ClientesExternos {

namespace {

constexpr int kExtPastaEmFalta = 6731;

// Throws Falha with a ready text when the folder is blank or is not a directory, so the user reads
// about the folder rather than about a table that would not open.
xbase::Table extAbre(const QString &pasta, const char *tabela)
{
    if (pasta.trimmed().isEmpty() || !QFileInfo(fs::localPath(pasta)).isDir())
        throw Falha(Linguagens2::Traduz(kExtPastaEmFalta).arg(pasta));
    return xbase::Table::open(pasta, QString::fromLatin1(tabela));
}

// A code or number held as a number or as a text; none when it is neither.
std::optional<qint64> extNumero(const xbase::Row &r, int coluna)
{
    if (r.isNull(coluna))
        return std::nullopt;
    if (r.column(coluna).isNumeric()) {
        // A whole value is needed: 12.0 gives 12, while 12.5, an infinity or a NaN gives none, and
        // the record is then treated as having no number.
        const double v = r.number(coluna);
        if (!std::isfinite(v) || v != std::floor(v))
            return std::nullopt;
        return qint64(v);
    }
    bool ok = false;
    const qint64 v = r.value(coluna).toText().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString extTexto(const xbase::Row &r, int coluna)
{
    return r.isNull(coluna) ? QString() : r.value(coluna).toText();
}

// An amount in cents; a Null counts 0.
qint64 extCentimos(const xbase::Row &r, int coluna)
{
    return r.isNull(coluna) ? 0 : FuncoesPublicas::EmUnidades(r.number(coluna), 2).value_or(0);
}

QDate extDia(const xbase::Row &r, int coluna)
{
    const db::Value dia = r.value(coluna);
    return dia.isNull() ? QDate() : dia.toDate().date();
}

} // namespace

QString Descreve(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const Falha *>(&e))
        return f->texto;
    if (const auto *x = dynamic_cast<const xbase::Error *>(&e))
        return TabelasExternas::DescreveErro(*x);
    qWarning() << "client documents:" << e.what();
    return Linguagens2::CausaTraduzida(e);
}

std::optional<qint64> LinhaDocumento::total() const
{
    // None when neither part is stored, so the cell stays empty; with 1000 and no VAT the total is
    // 1000, the absent part counting 0.
    if (!semIva && !iva)
        return std::nullopt;
    return semIva.value_or(0) + iva.value_or(0);
}

std::vector<Cliente> Clientes(const QString &pastaEmpresa, const QString &empresaActiva)
{
    const xbase::Table climov1 = extAbre(pastaEmpresa, "climov1");
    const int codigo = climov1.requireColumn(QStringLiteral("codigo"));
    const int nome = climov1.requireColumn(QStringLiteral("nome"));
    const int tpdoc = climov1.requireColumn(QStringLiteral("tpdoc"));
    const int valor = climov1.requireColumn(QStringLiteral("valor"));
    std::map<qint64, Cliente> porCodigo;
    climov1.scan([&](const xbase::Row &r) {
        const std::optional<qint64> cod = extNumero(r, codigo);
        if (!cod)
            return true;
        Cliente &c = porCodigo[*cod];
        c.codigo = *cod;
        const qint64 v = extCentimos(r, valor);
        // Here credito is what was invoiced and debito what was received: an invoice of 10000, a
        // credit note of 2000 and a receipt of 5000 leave credito 8000 and debito 5000. The
        // account in ContaCliente uses the two words the other way round.
        if (xbase::sameText(r, tpdoc, u"RC"))
            c.debito += v;
        else if (xbase::sameText(r, tpdoc, u"NC"))
            c.credito -= v;
        else
            c.credito += v;
        // Overwritten by each record, so the name kept is that of the last one scanned.
        c.nome = extTexto(r, nome);
        return true;
    });
    const QString empresa = empresaActiva.toUpper();
    std::vector<Cliente> lista;
    lista.reserve(porCodigo.size());
    for (auto &[cod, c] : porCodigo) {
        // The firm itself, as the outside program names it, is no client of its own.
        if (c.nome.trimmed().isEmpty() || c.nome.left(7).trimmed().toUpper() == empresa)
            continue;
        lista.push_back(std::move(c));
    }
    return lista;
}

QStringList Obras(const QString &pastaEmpresa, qint64 cliente)
{
    const xbase::Table stkcc1 = extAbre(pastaEmpresa, "stkcc1");
    const int codigo = stkcc1.requireColumn(QStringLiteral("codigo"));
    const int cf = stkcc1.requireColumn(QStringLiteral("cf"));
    const int codcf = stkcc1.requireColumn(QStringLiteral("codcf"));
    QStringList obras;
    stkcc1.scan([&](const xbase::Row &r) {
        // An optional without a value is not equal to any number, so a record with an unreadable
        // codcf drops out.
        if (xbase::sameText(r, cf, u"C") && extNumero(r, codcf) == cliente)
            obras << extTexto(r, codigo);
        return true;
    });
    obras.removeDuplicates();
    std::sort(obras.begin(), obras.end());
    return obras;
}

// Builds the account in three steps: the client's movements are read and sorted by date, those
// that concern the site are chosen, and the balance is run over the chosen ones. With a site,
// receipts are split into the documents they settled, so rec02 and stkcc1 may be read as well;
// without one, climov1 is enough.
Conta ContaCliente(const QString &pastaEmpresa, qint64 cliente, const QString &obra)
{
    struct Lido
    {
        Movimento m;
        qint64 recno;
        std::optional<qint64> valor; // cents; none: a Null amount, counted 0 and shown empty
    };
    std::vector<Lido> lidos;
    {
        const xbase::Table climov1 = extAbre(pastaEmpresa, "climov1");
        const int codigo = climov1.requireColumn(QStringLiteral("codigo"));
        const int data = climov1.requireColumn(QStringLiteral("data"));
        const int descricao = climov1.requireColumn(QStringLiteral("descricao"));
        const int tpnrmov = climov1.requireColumn(QStringLiteral("tpnrmov"));
        const int tpdoc = climov1.requireColumn(QStringLiteral("tpdoc"));
        const int valor = climov1.requireColumn(QStringLiteral("valor"));
        climov1.scan([&](const xbase::Row &r) {
            if (extNumero(r, codigo) != cliente)
                return true;
            const QString texto = extTexto(r, descricao);
            // Rows described as Abertura, in this exact case, stay out of the account whatever
            // their amount.
            if (texto.trimmed() == QLatin1String("Abertura"))
                return true;
            Lido l;
            l.recno = r.recno();
            l.m.numero = extNumero(r, tpnrmov).value_or(0);
            l.m.tipo = extTexto(r, tpdoc);
            l.m.descricao = texto;
            l.m.data = extDia(r, data);
            // A Null stays absent instead of 0, so the movement is listed with empty amount cells
            // and leaves the balance as it was.
            if (!r.isNull(valor))
                l.valor = extCentimos(r, valor);
            lidos.push_back(std::move(l));
            return true;
        });
    }
    // By date, a movement without one first; one day in record order, so the balances hold still.
    std::stable_sort(lidos.begin(), lidos.end(), [](const Lido &a, const Lido &b) {
        if (a.m.data.isValid() != b.m.data.isValid())
            return !a.m.data.isValid();
        if (a.m.data != b.m.data)
            return a.m.data < b.m.data;
        return a.recno < b.recno;
    });

    Conta conta;
    const auto acrescenta = [&](const Movimento &base, std::optional<qint64> valor, bool credito) {
        // base is copied, since one receipt can give several movements; the amount goes to one
        // side and the other stays absent.
        Movimento m = base;
        (credito ? m.credito : m.debito) = valor;
        conta.movimentos.push_back(std::move(m));
    };
    if (obra.isEmpty()) {
        for (const Lido &l : lidos)
            acrescenta(l.m, l.valor, l.m.tipo == QLatin1String("RC") || l.m.tipo == QLatin1String("NC"));
    } else {
        // One snapshot of the settlement and stock tables per load, kept only for the keys this
        // client's movements ask for.
        struct Liquidacao
        {
            ChaveDocumento doc;
            qint64 valor;
        };
        TiposDocumento tipos(Qt::CaseSensitive);
        const auto chave = [&](const Movimento &m) { return tipos.chave(cliente, m.tipo, m.numero, m.data); };
        // A receipt is a document too: its client, number and year; what it settled, by it.
        QHash<ChaveDocumento, std::vector<Liquidacao>> liquidacoes;
        QHash<qint64, QList<ChaveDocumento>> recibosDoNumero; // for a settlement row without its receipt's date
        // The receipts to look for are registered first, and rec02 fills in only those. The
        // contains test also keeps a key from entering recibosDoNumero twice, which would add an
        // undated settlement twice.
        for (const Lido &l : lidos)
            if (l.m.tipo == QLatin1String("RC") && !liquidacoes.contains(chave(l.m))) {
                liquidacoes.insert(chave(l.m), {});
                recibosDoNumero[l.m.numero].push_back(chave(l.m));
            }
        if (!liquidacoes.isEmpty()) {
            const xbase::Table rec02 = extAbre(pastaEmpresa, "rec02");
            const int tipodoc = rec02.requireColumn(QStringLiteral("tipodoc"));
            const int nrmov = rec02.requireColumn(QStringLiteral("nrmov"));
            // This column may be missing, unlike the required ones: the index is then negative and
            // settlements are matched by receipt number alone.
            const int diaRecibo = rec02.columnIndex(QStringLiteral("data"));
            const int codcf = rec02.requireColumn(QStringLiteral("codcf"));
            const int docdata = rec02.requireColumn(QStringLiteral("docdata"));
            const int docnr = rec02.requireColumn(QStringLiteral("docnr"));
            const int doctp = rec02.requireColumn(QStringLiteral("doctp"));
            const int docvalor = rec02.requireColumn(QStringLiteral("docvalor"));
            const int doccred = rec02.requireColumn(QStringLiteral("doccred"));
            rec02.scan([&](const xbase::Row &r) {
                const std::optional<qint64> n = extNumero(r, nrmov);
                if (!n)
                    return true;
                // Receipt numbers, like documents', are the client's and restart each year:
                // another client's receipt, or the receipt of that number of another year,
                // settles nothing here.
                if (!xbase::sameText(r, tipodoc, u"RC") || extNumero(r, codcf) != cliente)
                    return true;
                const ChaveDocumento k = tipos.chave(cliente, QStringLiteral("RC"), *n, diaRecibo >= 0 ? extDia(r, diaRecibo) : QDate());
                // With receipts 15 of 2022 and of 2023, a row dated 2023 goes to that year's
                // receipt alone; an undated row goes to both.
                const QList<ChaveDocumento> recibosDela = k.ano != 0 ? QList<ChaveDocumento>{k} : recibosDoNumero.value(*n);
                const std::optional<qint64> d = extNumero(r, docnr);
                if (!d)
                    return true;
                // The credit takes the settled document's sign, without dividing by its value.
                const qint64 credito = std::llabs(extCentimos(r, doccred));
                // By now credito is 5000 for a doccred of 50 when docvalor is positive or 0, and
                // it is added as -5000 when docvalor is negative. Receipts that the client's
                // movements do not hold are not found and add nothing.
                for (const ChaveDocumento &c : recibosDela) {
                    const auto recibo = liquidacoes.find(c);
                    if (recibo != liquidacoes.end())
                        recibo->push_back({tipos.chave(cliente, extTexto(r, doctp), *d, extDia(r, docdata)), r.number(docvalor) < 0 ? -credito : credito});
                }
                return true;
            });
        }
        // Per document asked for: whether one of its stock movements lies on the site, and
        // whether its first one (the lowest record) does.
        struct NaObra
        {
            bool visto = false;
            bool primeira = false;
            bool alguma = false;
        };
        QHash<ChaveDocumento, NaObra> documentos;
        // Collects the documents whose site matters: the client's own, receipts apart, and those
        // the receipts settled. Inserting a key twice loses nothing here, as no flag is set yet.
        for (const Lido &l : lidos)
            if (l.m.tipo != QLatin1String("RC"))
                documentos.insert(chave(l.m), {});
        for (const auto &lista : std::as_const(liquidacoes))
            for (const Liquidacao &q : lista)
                documentos.insert(q.doc, {});
        if (!documentos.isEmpty()) {
            const xbase::Table stkcc1 = extAbre(pastaEmpresa, "stkcc1");
            const int codigo = stkcc1.requireColumn(QStringLiteral("codigo"));
            const int nr = stkcc1.requireColumn(QStringLiteral("nr"));
            const int doc = stkcc1.requireColumn(QStringLiteral("doc"));
            const int cf = stkcc1.requireColumn(QStringLiteral("cf"));
            const int codcf = stkcc1.requireColumn(QStringLiteral("codcf"));
            const int dia = stkcc1.requireColumn(QStringLiteral("data"));
            // A posting stored without a date belongs to its document of any year.
            QHash<ChaveDocumento, QList<ChaveDocumento>> semAno;
            for (auto d = documentos.cbegin(); d != documentos.cend(); ++d) {
                // Invoices 7 of 2022 and 2023 share one entry under year 0 that lists both keys,
                // so an undated posting can reach each of them.
                ChaveDocumento k = d.key();
                k.ano = 0;
                semAno[k].push_back(d.key());
            }
            // The site's code by the one rule for a work's code.
            const LancamentosLedgora::MesmaObra daObra(obra);
            const auto marca = [&](NaObra &d, bool aqui) {
                // The first posting scanned decides primeira, so this counts on the scan running
                // in record order. With postings on site A and then B, site A gets both flags and
                // site B alguma alone.
                if (!d.visto)
                    d.primeira = aqui;
                d.visto = true;
                d.alguma = d.alguma || aqui;
            };
            stkcc1.scan([&](const xbase::Row &r) {
                const std::optional<qint64> n = extNumero(r, nr);
                if (!n || !xbase::sameText(r, cf, u"C") || extNumero(r, codcf) != cliente)
                    return true;
                const ChaveDocumento k = tipos.chave(cliente, extTexto(r, doc), *n, extDia(r, dia));
                const bool aqui = daObra(r, codigo);
                if (k.ano != 0) {
                    const auto d = documentos.find(k);
                    if (d != documentos.end())
                        marca(*d, aqui);
                    return true;
                }
                for (const ChaveDocumento &c : semAno.value(k))
                    marca(documentos[c], aqui);
                return true;
            });
        }
        for (const Lido &l : lidos) {
            if (l.m.tipo != QLatin1String("RC")) {
                // A document comes in with its whole amount when one of its postings lies on the
                // site, even if others lie elsewhere.
                if (documentos.value(chave(l.m)).alguma)
                    acrescenta(l.m, l.valor, l.m.tipo == QLatin1String("NC"));
                continue;
            }
            // A receipt gives one movement per settled document whose first posting is on the
            // site, with the receipt's own date and text but the settled amount. Testing the first
            // posting credits a settlement to a single site; a receipt without matches is not
            // listed.
            for (const Liquidacao &q : liquidacoes.value(chave(l.m)))
                if (documentos.value(q.doc).primeira)
                    acrescenta(l.m, q.valor, true);
        }
    }
    // Run last, over the chosen movements, so a site's balance starts from 0. Debits add and
    // credits subtract: a debit of 10000 and then a credit of 4000 give 10000 and 6000, and a
    // credit of -5000 raises the balance.
    qint64 saldo = 0;
    for (Movimento &m : conta.movimentos) {
        if (m.debito) {
            saldo += *m.debito;
            conta.totaldebito += *m.debito;
        }
        if (m.credito) {
            saldo -= *m.credito;
            conta.totalcredito += *m.credito;
        }
        m.saldo = saldo;
    }
    return conta;
}

std::vector<LinhaDocumento> LinhasDocumento(const QString &pastaEmpresa, qint64 cliente, const QString &tipo, qint64 numero,
                                            const QDate &data)
{
    const xbase::Table fact02 = extAbre(pastaEmpresa, "fact02");
    const int cf = fact02.requireColumn(QStringLiteral("cf"));
    const int codcf = fact02.requireColumn(QStringLiteral("codcf"));
    const int tipodoc = fact02.requireColumn(QStringLiteral("tipodoc"));
    const int nrmov = fact02.requireColumn(QStringLiteral("nrmov"));
    const int dia = fact02.requireColumn(QStringLiteral("data"));
    const int codstk = fact02.requireColumn(QStringLiteral("codstk"));
    const int descr = fact02.requireColumn(QStringLiteral("descr"));
    const int totallin = fact02.requireColumn(QStringLiteral("totallin"));
    const int valiva = fact02.requireColumn(QStringLiteral("valiva"));
    TiposDocumento tipos(Qt::CaseSensitive);
    // The date counts by its year: a line of another day in the same year still matches. Without a
    // date here, the year is 0 and just undated lines match.
    const ChaveDocumento procurado = tipos.chave(cliente, tipo, numero, data);
    std::vector<LinhaDocumento> linhas;
    fact02.scan([&](const xbase::Row &r) {
        const std::optional<qint64> n = extNumero(r, nrmov);
        if (n != numero || !xbase::sameText(r, cf, u"C") || extNumero(r, codcf) != cliente)
            return true;
        // A line stored without a date is its document's of any year.
        ChaveDocumento k = tipos.chave(cliente, extTexto(r, tipodoc), *n, extDia(r, dia));
        if (k.ano == 0)
            k.ano = procurado.ano;
        if (k != procurado)
            return true;
        LinhaDocumento l;
        l.obra = extTexto(r, codstk);
        l.descricao = extTexto(r, descr);
        if (!r.isNull(totallin))
            l.semIva = extCentimos(r, totallin);
        if (!r.isNull(valiva))
            l.iva = extCentimos(r, valiva);
        linhas.push_back(std::move(l));
        return true;
    });
    return linhas;
}

} // namespace ClientesExternos
