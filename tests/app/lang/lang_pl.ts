<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>MainWindow</name>
    <message>
        <source>Русский</source>
        <translation>Polski</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Język programu</translation>
    </message>
</context>
</TS>
