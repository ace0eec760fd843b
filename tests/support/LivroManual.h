#pragma once

#include <QByteArray>
#include <QString>

// A workbook as another program may leave it, put together part by part at caminho: one sheet
// ("Mapa") whose sheet data is linhas, holding what a writer of ours never makes (errors, formulas
// without their value, rows past the last). Returns caminho.
QString LivroManual(const QString &caminho, const QByteArray &linhas);
