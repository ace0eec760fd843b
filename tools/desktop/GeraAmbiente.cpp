// Writes what the installed package tells the desktop about the program, from the program's own
// sources: its menu entry (names from the text table, the MIME types from the list the first start
// registers), the system-wide MIME package of its file kinds, and its icon drawn at each size the
// icon theme keeps.
//   brevantix_ambiente FOLDER

#include "app/main/Icones.h"
#include "app/startup/TiposFicheiro.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/fs/WholeFile.h"
#include "platform/shell/FileAssociations.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

constexpr const char *ambienteIdiomas[] = {"pt", "en", "es", "fr"};

QString ambienteTexto(int numero, int idioma)
{
    IdiomaActual = float(idioma);
    return Linguagens2::Traduz(numero);
}

// A key in English, then its value in each other language.
void ambienteChave(QString &entrada, const char *chave, int numero, const std::function<QString(QString)> &forma = {})
{
    const auto valor = [&forma](QString texto) { return forma ? forma(texto) : texto; };
    entrada += QString::fromLatin1(chave) + u'=' + valor(ambienteTexto(numero, 2)) + u'\n';
    for (int idioma : {1, 3, 4}) {
        entrada += QString::fromLatin1(chave) + u'[' + QString::fromLatin1(ambienteIdiomas[idioma - 1]) + QStringLiteral("]=")
                   + valor(ambienteTexto(numero, idioma)) + u'\n';
    }
}

QByteArray ambienteEntrada()
{
    QString entrada = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.4\nName=Brevantix\n");
    ambienteChave(entrada, "GenericName", 17406);
    ambienteChave(entrada, "Comment", 17407);
    // The table writes a list with commas; the entry's lists end each element with a semicolon.
    ambienteChave(entrada, "Keywords", 17408, [](const QString &lista) -> QString {
        QStringList partes = lista.split(u',', Qt::SkipEmptyParts);
        for (QString &parte : partes)
            parte = parte.trimmed();
        return partes.join(u';') + u';';
    });
    entrada += QStringLiteral("Exec=brevantix %F\nIcon=brevantix\nTerminal=false\n"
                              "Categories=Office;Finance;ProjectManagement;\nStartupWMClass=brevantix\n");
    entrada += QStringLiteral("MimeType=") + TiposFicheiro::TiposQueAbrem().join(u';') + QStringLiteral(";\n");
    return entrada.toUtf8();
}

QByteArray ambienteIcone(int lado)
{
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QPainter p(&imagem);
        Icones::IconeJanela().paint(&p, QRect(0, 0, lado, lado));
    }
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    return png;
}

bool ambienteEscreve(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const fs::WriteResult escrito = fs::writeWhole(caminho, conteudo);
    if (!escrito)
        std::fprintf(stderr, "brevantix_ambiente: %s\n", qPrintable(caminho));
    return bool(escrito);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: brevantix_ambiente FOLDER\n");
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    Linguagens2::CarregaTextos();
    bool ok = ambienteEscreve(pasta.filePath(QStringLiteral("brevantix.desktop")), ambienteEntrada());
    // The system's package names the types in every language; English is the default comment.
    QList<shell::FileType> tipos = TiposFicheiro::Tipos(QString());
    for (shell::FileType &tipo : tipos) {
        for (const auto &[idioma, texto] : tipo.translations) {
            if (idioma == QLatin1String("en"))
                tipo.description = texto;
        }
        tipo.translations.removeIf([](const QPair<QString, QString> &t) { return t.first == QLatin1String("en"); });
    }
    ok = ambienteEscreve(pasta.filePath(QStringLiteral("brevantix.xml")), shell::mimePackage(tipos, QStringLiteral("brevantix")))
         && ok;
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = ambienteEscreve(pasta.filePath(QStringLiteral("icons/%1x%1/brevantix.png").arg(lado)), ambienteIcone(lado)) && ok;
    return ok ? 0 : 1;
}
