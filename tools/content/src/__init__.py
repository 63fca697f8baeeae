"""Readable sources of the game's starter content, one module per table."""
