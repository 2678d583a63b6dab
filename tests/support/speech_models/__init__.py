"""Tiny ONNX models with the files and tensors of each engine's real ones.

A model answers any sound with a fixed sentence and silence with nothing. It checks what the engine hands it, and says
"wrong" when a prompt, a length, a cache or a layout is not what the real model would need.
"""
