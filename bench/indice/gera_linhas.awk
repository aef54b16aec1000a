# Writes N lines of 288 bytes and a CR LF (290 bytes a line), fixed-width
# looking text with numbers that change from line to line.
BEGIN {
  srand(7)
  base = ""
  for (i = 0; i < 26; ++i) base = base sprintf("CAMPO%02d ABCDEFGHIJ", i)
  base = substr(base, 1, 260)
  for (n = 1; n <= N; ++n) {
    printf "%010d%s%018d\r\n", n, base, int(rand() * 1e9) * 1000 + n % 1000 > ARQUIVO
  }
}
