<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>Русский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
</context>
</TS>
