"""Modules of the bundled demo provider panel."""
