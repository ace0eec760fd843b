#pragma once

// The readers of what users type and of what comes from other machines, fed raw bytes: the
// expression evaluator, rich text, the settings file, the command line, stored paths, database
// files with their recovery and FIEBDC-3 exchange files. Each either reads its input or refuses it in its own way, and never
// crashes, reads out of bounds or loops for ever; where a reader promises more (a finite result,
// a value read back as it was written) the entry checks it and stops the run when it does not
// hold. The fuzz targets and the corpus replay test share these entries.
#include "app/startup/LinhaComandos.h"
#include "budget/bc3/LeitorBc3.h"
#include "common/Linguagens2.h"
#include "common/Evaluator.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/rtf/RtfReader.h"
#include "platform/fs/WholeFile.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace fuzzleitores {

inline QByteArray bytesDe(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Every part of the input between NUL bytes, at most partes of them, the last taking the rest.
inline QList<QByteArray> partesDe(const QByteArray &bytes, int partes)
{
    QList<QByteArray> lista;
    qsizetype inicio = 0;
    while (lista.size() < partes - 1) {
        const qsizetype nul = bytes.indexOf('\0', inicio);
        if (nul < 0)
            break;
        lista.append(bytes.mid(inicio, nul - inicio));
        inicio = nul + 1;
    }
    lista.append(bytes.mid(inicio));
    return lista;
}

// A folder of this process under the temporary folder, made when missing.
inline QString pastaDoProcesso(const QString &nome)
{
    const QString pasta = QDir::tempPath() + QStringLiteral("/brevantix-fuzz-%1-%2").arg(nome).arg(QCoreApplication::applicationPid());
    QDir().mkpath(pasta);
    return pasta;
}

// Takes away the folders the entries made in this process; a replay calls it once at its end.
inline void removePastas()
{
    for (const char *nome : {"definicoes", "linha", "bd"})
        QDir(pastaDoProcesso(QString::fromLatin1(nome))).removeRecursively();
}

// What a user types into a numeric cell: always a finite number, whatever the text.
inline int fuzzAvaliador(const std::uint8_t *data, std::size_t size)
{
    Evaluator avaliador;
    const double resultado = avaliador.Evaluate(QString::fromUtf8(bytesDe(data, size)));
    if (!std::isfinite(resultado) || !std::isfinite(avaliador.Result()))
        __builtin_trap();
    return 0;
}

// A rich-text document: read into a document or refused, the document empty then.
inline int fuzzRtf(const std::uint8_t *data, std::size_t size)
{
    QTextDocument documento;
    const bool lido = rtf::read(bytesDe(data, size), documento);
    const QString texto = documento.toPlainText();
    if (!lido && !texto.isEmpty())
        __builtin_trap();
    return 0;
}

// Any bytes as a FIEBDC-3 file: read whole or refused with a message, never both; a file read has
// every code its breakdowns name and its root among its concepts.
inline int fuzzBc3(const std::uint8_t *data, std::size_t size)
{
    // The messages come from the text table, loaded once.
    static const bool textos = (Linguagens2::CarregaTextos(), true);
    (void)textos;
    const Bc3::Leitura l = Bc3::Le(bytesDe(data, size));
    if (l.ficheiro.has_value() == !l.erro.isEmpty())
        __builtin_trap();
    if (!l.ficheiro)
        return 0;
    const Bc3::Ficheiro &f = *l.ficheiro;
    if (f.raiz >= int(f.conceitos.size()))
        __builtin_trap();
    for (const Bc3::Conceito &c : f.conceitos)
        for (const Bc3::LinhaDecomposicao &d : c.decomposicao)
            if (!f.procura(d.codigo))
                __builtin_trap();
    return 0;
}

// The input is a settings file as a person may have edited it, then a section, a key and a value
// to store (the parts between NUL bytes): whatever the file held, a value stored is the value
// read back, from the store and from the file read again.
inline int fuzzDefinicoes(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> partes = partesDe(bytesDe(data, size), 4);
    const QString antes = settings::configFolder();
    const QString pasta = pastaDoProcesso(QStringLiteral("definicoes"));
    settings::setConfigFolder(pasta);
    // A file of its own each run: a refusal is told once for each file.
    static int corrida = 0;
    const QString aplicacao = QStringLiteral("VidAdud%1").arg(++corrida);
    const QString ficheiro = settings::settingsFilePath(aplicacao);
    {
        QFile f(ficheiro);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(partes.first());
    }
    const QString seccao = QString::fromUtf8(partes.value(1, "Settings"));
    const QString chave = QString::fromUtf8(partes.value(2, "Chave"));
    const QString valor = QString::fromUtf8(partes.value(3));
    settings::GetAllSettings(aplicacao, seccao);
    settings::GetSettingNumber(aplicacao, seccao, chave, 7);
    if (settings::SaveSetting(aplicacao, seccao, chave, valor)) {
        if (settings::GetSetting(aplicacao, seccao, chave, QStringLiteral("?")) != valor)
            __builtin_trap();
        // A new store reads the file as another program would.
        settings::setConfigFolder(pasta);
        if (settings::GetSetting(aplicacao, seccao, chave, QStringLiteral("?")) != valor)
            __builtin_trap();
    } else if (!seccao.isEmpty() && !chave.isEmpty()) {
        // Refused though the folder may be written and the names are given: only a file past the
        // reader's bounds, or a save that would take it past them, may be.
        const bool recusado = !settings::takeRefusedFiles().empty();
        const std::vector<fs::WriteResult> naoGravados = settings::takeUnwrittenFiles();
        const bool demasiado = std::any_of(naoGravados.begin(), naoGravados.end(),
                                           [](const fs::WriteResult &r) { return r.reason == fs::WriteReason::TooLarge; });
        if (!recusado && !demasiado)
            __builtin_trap();
    }
    settings::takeRefusedFiles();
    settings::takeUnwrittenFiles();
    settings::setConfigFolder(antes);
    QFile::remove(ficheiro);
    return 0;
}

// The arguments the program was started with, one a line; "@" at the start of one stands for a
// folder of this process that holds one file of each kind the command line opens.
inline int fuzzLinhaComandos(const std::uint8_t *data, std::size_t size)
{
    static const QString pasta = [] {
        const QString p = pastaDoProcesso(QStringLiteral("linha"));
        QDir(p).mkpath(QStringLiteral("Obras/12-Serralharia.Fase 2"));
        for (const char *nome : {"x.indice", "OB1.custos", "obra.aut", "orçamento.bvx",
                                 "Obras/12-Serralharia.Fase 2/Mapa Comparativo Obra.mcp", "a..b.custos"}) {
            QFile f(QDir(p).filePath(QString::fromUtf8(nome)));
            if (f.open(QIODevice::WriteOnly))
                f.write("x");
        }
        return p;
    }();
    QStringList argumentos = QString::fromUtf8(bytesDe(data, size)).split(QLatin1Char('\n'));
    for (QString &a : argumentos)
        if (a.startsWith(QLatin1Char('@')))
            a.replace(0, 1, pasta);
    for (const bool configuracao : {true, false}) {
        const LinhaComandos::Pedido p = LinhaComandos::Classifica(argumentos, configuracao);
        using LinhaComandos::Modo;
        const bool ficheiro = p.modo == Modo::Indice || p.modo == Modo::CustosObra || p.modo == Modo::Autos
                              || p.modo == Modo::MapaComparativo;
        if (ficheiro && !QFileInfo(p.ficheiro).isFile())
            __builtin_trap();
        if ((p.modo == Modo::CustosObra || p.modo == Modo::ListaFornecedores) && !LinhaComandos::CodigoObraValido(p.codigo))
            __builtin_trap();
        if (!configuracao && (p.modo == Modo::Modulo || p.modo == Modo::CustosObra))
            __builtin_trap();
    }
    return 0;
}

// A path as a file made elsewhere stores it: made local once, it stays as it is when made local
// again, and it holds no Windows separator where the system has none.
inline int fuzzCaminhos(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> partes = partesDe(bytesDe(data, size), 2);
    const QString guardado = QString::fromUtf8(partes.first());
    const QString local = fs::localPath(guardado);
#if !defined(Q_OS_WIN)
    if (local.contains(QLatin1Char('\\')))
        __builtin_trap();
#endif
    if (local.isEmpty() != guardado.trimmed().isEmpty())
        __builtin_trap();
    if (fs::localPath(local) != local)
        __builtin_trap();
    if (partes.size() > 1) {
        const QString nome = QString::fromUtf8(partes.at(1));
        fs::joinPath(guardado, nome);
        const QString encontrado = fs::findInFolder(local, nome);
        if (!encontrado.isEmpty() && !QFileInfo::exists(encontrado) && !QFileInfo(encontrado).isSymLink())
            __builtin_trap();
    }
    return 0;
}

// The marker that separates a database file from the journal a stopped write left beside it.
inline const QByteArray &marcaDiario()
{
    static const QByteArray marca("\nBVX-JOURNAL\n");
    return marca;
}

// A database file, with the journal after the marker when there is one: opened to read (the
// stopped write undone first), its schema and rows read, then read into a new file by the
// recovery. A file that is not a database is refused with the layer's own error.
inline int fuzzBaseDados(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesDe(data, size);
    const QString pasta = pastaDoProcesso(QStringLiteral("bd"));
    const QString caminho = QDir(pasta).filePath(QStringLiteral("obra.bvx"));
    const QString recuperado = QDir(pasta).filePath(QStringLiteral("recuperado.bvx"));
    const qsizetype marca = bytes.indexOf(marcaDiario());
    const auto escreve = [](const QString &c, const QByteArray &b) {
        QFile f(c);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(b);
    };
    escreve(caminho, marca < 0 ? bytes : bytes.left(marca));
    if (marca >= 0)
        escreve(caminho + QStringLiteral("-journal"), bytes.mid(marca + marcaDiario().size()));
    try {
        db::Database d = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        for (const QString &tabela : d.tableNames()) {
            d.tableDef(tabela);
            db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM ") + d.quotedTable(tabela) + QStringLiteral(" LIMIT 50"));
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    rs.value(i).toText();
        }
        d.relations();
        d.integrityCheck();
        d.close();
    } catch (const db::DbError &) {
    }
    try {
        db::Database::recover(caminho, recuperado);
        db::Database::open(recuperado, db::Database::Mode::ReadOnly).tableNames();
    } catch (const db::DbError &) {
    }
    for (const QString &f : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(pasta).filePath(f));
    return 0;
}

} // namespace fuzzleitores
