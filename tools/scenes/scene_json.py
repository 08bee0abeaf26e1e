"""Builders of scene-file objects and the writer that keeps scene files compact: one line per component."""
import json

def rect(anchor=(0.5,0.5), pivot=None, offset=(0,0), size=(100,40), stretch=False, margin=0):
    if stretch:
        d = {"type": "UiRect", "stretch": True}
        if margin: d["margin"] = margin
        return d
    d = {"type": "UiRect", "anchor": list(anchor), "pivot": list(pivot if pivot else anchor), "size": list(size)}
    if offset != (0,0): d["offset"] = list(offset)
    return d

def obj(name, comps=None, children=None, active=True, **kw):
    o = {"name": name}
    o.update(kw)
    if not active: o["active"] = False
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def image(colour=(1,1,1,1), radius=None, sprite=None):
    d = {"type": "Image", "colour": list(colour)}
    if radius is not None: d["cornerRadius"] = radius
    if sprite: d["sprite"] = sprite
    return d

def text(t, size=28, colour=(1,1,1,1), bold=False, align=None):
    d = {"type": "Text", "text": t, "fontSize": size, "colour": list(colour)}
    if bold: d["bold"] = True
    if align: d["align"] = align
    return d

def bind(target, method, arg=None):
    d = {"target": target, "method": method}
    if arg is not None: d["arg"] = arg
    return d

def button(name, r, label, colour, onclick, font=30, label_colour=(1,1,1,1), radius=20, sprite=None, active=True, children=None):
    comps = [r, image((1,1,1,1), radius, sprite), {"type": "Button", "label": label, "colour": list(colour),
             "labelColour": list(label_colour), "fontSize": font, "onClick": onclick}]
    return obj(name, comps, children, active)

def icon_button(name, r, sprite, colour, onclick, active=True):
    return button(name, r, "", colour, onclick, sprite=sprite, radius=r["size"][0] / 2 if "size" in r else 20, active=active)

# The ad service draws its banner at the top centre (480x75 reference pixels)
# and its medium rectangle at the bottom left (450x375), and a panel may be up
# under either. Panels therefore centre their content on the screen's free
# part: right of the medium rectangle, below the banner (8 pixels clear).
PANEL_CENTRE = (225, 40)

def panel(name, card_size, card_children, active=False, dim=(0,0,0,0.6), card_colour=(0.07,0.08,0.11,0.95)):
    return obj(name, [rect(stretch=True), image(dim, 0)], [
        obj("Card", [rect(offset=PANEL_CENTRE, size=card_size), image(card_colour, 28)], card_children)], active=active)

def no_browser_panel(path):
    """The notice that the privacy-policy page could not be opened, at `path`;
    the NoBrowserNotice on it writes the message with the page's address."""
    notice = panel(path.rsplit("/", 1)[1], (760, 320), [
        obj("Heading", [rect((0.5, 0), (0.5, 0), (0, 30), (680, 56)), text("Privacy policy", 40, (1, 1, 1, 1), True)]),
        obj("Message", [rect((0.5, 0), (0.5, 0), (0, 100), (680, 100)), text("", 26, (0.85, 0.87, 0.9, 1))]),
        button("OkButton", rect((0.5, 1), (0.5, 1), (0, -32), (220, 76)), "OK", (0.16, 0.7, 0.32, 1),
               [bind(path + ":NoBrowserNotice", "dismiss")], font=32)])
    notice["components"].append({"type": "NoBrowserNotice", "message": path + "/Card/Message"})
    return notice

def loading_panel(name="LoadingPanel"):
    x = PANEL_CENTRE[0]
    return obj(name, [rect(stretch=True), image((0.04,0.06,0.1,1), 0)], [
        obj("Title", [rect((0.5,0.5),(0.5,0.5),(x,-60),(780,90)), text("CAR PARKING", 72, (1,0.83,0.2,1), True)]),
        obj("Bar", [rect((0.5,0.5),(0.5,0.5),(x,40),(560,22)), image((0.15,0.18,0.25,1), 11)], [
            obj("Fill", [rect(stretch=True, margin=4), image((0.2,0.8,0.35,1), 7)])]),
        obj("Text", [rect((0.5,0.5),(0.5,0.5),(x,90),(560,44)), text("Loading...", 32, bold=True)])], active=False)

def _c(v):
    return json.dumps(v, separators=(", ", ": "))

def _obj(o, ind):
    pad = " " * ind
    head = {k: v for k, v in o.items() if k not in ("components", "children")}
    parts = [_c(head)[1:-1]]
    s = pad + "{" + parts[0]
    if "components" in o:
        comps = (",\n" + pad + "   ").join(_c(c) for c in o["components"])
        s += ", \"components\": [\n" + pad + "   " + comps + "]"
    if "children" in o:
        kids = ",\n".join(_obj(k, ind + 1) for k in o["children"])
        s += ", \"children\": [\n" + kids + "]"
    return s + "}"

def write(path, scene):
    with open(path, "w") as f:
        if "objects" in scene:
            f.write("{\n \"materials\": [\n  " + ",\n  ".join(_c(m) for m in scene.get("materials", [])) + "],\n")
            f.write(" \"objects\": [\n" + ",\n".join(_obj(o, 2) for o in scene["objects"]) + "\n ]\n}\n")
        else:
            f.write(_obj(scene, 0) + "\n")
        

