"""Runs the real program on a private desktop. Nothing is shared between two tests, so they can run in parallel."""
