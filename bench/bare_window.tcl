# The floor for start-up: the same widgets as tarnel's window, built by wish.
wm resizable . 0 0
wm title . "Tarnel Person Indexation"
wm minsize . 360 300
ttk::style theme use classic
set verb ""
ttk::label .verbLabel -text "Verb stem" -background white
grid .verbLabel -row 0 -column 0
ttk::entry .verbEntered -width 12 -textvariable verb
grid .verbEntered -row 1 -column 0
focus .verbEntered
set menu [list \u014Bo\u0302 \u014Bg\u0259\u0302ne \u014Bgi\u0302 g\u0259\u0272\u025Fi\u0302 \
    nu\u0302 ne\u0302ne ne\u0302\u0272\u025Fi c\u0259\u0302 \u00E6t\u0259\u0302 c\u0259\u0302ne \
    c\u0259\u0302\u025Fi \u00E6t\u0259\u0302ne \u00E6t\u0259\u0302\u025Fi]
set row 2
foreach {name label variable values} [list agte "Agentive argument" agte $menu \
    pte "Patientive argument" pte $menu \
    prxe "Orientational prefix" prxe [list {} \u00E6 n\u00E6 k\u0259 n\u0259 v\u0259 l\u00E6 r\u0259]] {
  ttk::label .${name}Label -text $label -background white
  grid .${name}Label -row $row -column 0
  ttk::combobox .${name}Chosen -width 5 -textvariable $variable -values $values
  .${name}Chosen current 0
  grid .${name}Chosen -row [incr row] -column 0
  incr row
}
button .compute -text "C'est parti !" -background black -foreground white -width 10 -command {}
grid .compute -row 8 -column 0
text .text_box -width 25 -height 4 -font {Arial 16} -state disabled
grid .text_box -row 7 -column 1 -rowspan 4 -columnspan 4
set i 0
foreach letter [list \u02B0 \u0255 \u0291 \u026C \u025F \u00E7 \u0272 \u0263 \u014B \u03C7 \u0281 \u0274 \u00E6 \u0251 \u0259] {
  set row [expr {1 + $i / 3}]
  set column [expr {1 + $i % 3}]
  button .key$row$column -text $letter -width 3 -command [list .verbEntered insert insert $letter]
  grid .key$row$column -row $row -column $column
  incr i
}
raise .
