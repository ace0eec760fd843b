#pragma once

// A small file with one record of every type the reader keeps, and some it only counts.
inline const char *const kCompleto =
    "~V|Someone|FIEBDC-3/2020\\231230|Other program|\\|ANSI|A test|2|||\r\n"
    "~K|\\2\\3\\3\\2\\2\\2\\2\\EUR\\|0\\13\\6\\\\21|\\2\\\\\\3\\\\2\\2\\2\\\\2\\3\\EUR\\||\r\n"
    "~C|OBRA##||The works|120.50|301226|0|\r\n"
    "~D|OBRA##|CAP1#\\\\1\\|\r\n"
    "~C|CAP1#||Walls|120.50|301226|0|\r\n"
    "~D|CAP1#|M01\\\\10\\|\r\n"
    "~C|M01|m2|Brick wall|12.05|301226|0|\r\n"
    "~T|M01|Brick wall, \xe9 la main\r\nsecond line|\r\n"
    "~D|M01|MO1\\1\\0.5\\MT1\\\\20\\|\r\n"
    "~Y|M01|%MA\\\\0.02\\|\r\n"
    "~C|MO1|h|Mason|15|301226|1|\r\n"
    "~C|MT1|ud|Brick|0.2|301226|3|\r\n"
    "~C|%MA|%|Auxiliary means|2|301226|0|\r\n"
    R"(~M|CAP1#\M01|1\1\|10|\Front\2\2.5\\\\Back wall\1\5\2\\1\\\\\\\Door\-1\5\\|)" "\r\n"
    "~W|ES\\Spain\\|\r\n"
    "~G|M01|wall.jpg\\|\r\n"
    "~E|ACME|Acme|\r\n"
    "~E|ACME2|Acme 2|\r\n";

