# Writes the compact form of the catalogue: the source has one entry per line and
# no other white space between tokens, so dropping the line breaks is enough.
file(READ "${INPUT}" content)
string(REPLACE "\r" "" content "${content}")
string(REPLACE "\n" "" content "${content}")
file(WRITE "${OUTPUT}.tmp" "${content}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
