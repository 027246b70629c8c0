"""Helpers that make the app's media and packs: art, sound, speech, video, documents, packing."""
