"""Prints an XML file's elements on one line, as "Root(Child[key=value] Other)"."""

import sys
import xml.etree.ElementTree as ElementTree


def outline(element):
    attributes = "".join(f"[{key}={value}]" for key, value in element.attrib.items())
    children = " ".join(outline(child) for child in element)
    return element.tag + attributes + (f"({children})" if children else "")


print(outline(ElementTree.parse(sys.argv[1]).getroot()))
